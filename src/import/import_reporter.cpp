#include "import/import_reporter.h"

namespace zelk {

namespace {

constexpr char kRecordError[] = "%s:%d: error: record %d (%s): %s\n";
constexpr char kRecordNote[] = "%s:%d: note: %s (%s): %s\n";
constexpr char kLineFailure[] = "%s:%d: error: %s\n";
constexpr char kFailure[] = "zelk-import: %s\n";
constexpr char kOwnStation[] = "zelk-import: own station: run zelk /l:9%s (%s)\n";
constexpr char kCounts[] = "zelk-import: %d records read, %d converted, %d not converted\n";
constexpr char kNotClaimed[] = "zelk-import: X-QSO lines not claimed, not converted: %d\n";
constexpr char kPositions[] =
    "zelk-import: partner positions: %d from the exchange, %d from APP_ fields, %d from QTH, "
    "%d from LAT/LON, %d from GRIDSQUARE\n";

}  // namespace

void StreamImportReporter::RecordError(int32_t line, int32_t record, const std::string& label,
                                       const std::string& reason) {
  std::fprintf(stream_, kRecordError, file_.c_str(), line, record, label.c_str(), reason.c_str());
}

void StreamImportReporter::RecordNote(int32_t line, const std::string& kind,
                                      const std::string& label, const std::string& reason) {
  std::fprintf(stream_, kRecordNote, file_.c_str(), line, kind.c_str(), label.c_str(),
               reason.c_str());
}

void StreamImportReporter::Failure(int32_t line, const std::string& message) {
  if (line > 0) {
    std::fprintf(stream_, kLineFailure, file_.c_str(), line, message.c_str());
  } else {
    std::fprintf(stream_, kFailure, message.c_str());
  }
}

void StreamImportReporter::OwnStationFound(const OwnStation& station) {
  std::string use;
  std::string from;
  if (!station.call.empty()) {
    use += " /c:" + station.call;
    from += "call from " + station.call_field;
  }
  if (!station.position.empty()) {
    use += " /q:" + station.position;
    from += std::string(from.empty() ? "" : ", ") + "position from " + station.position_field;
  }
  if (use.empty()) return;
  std::fprintf(stream_, kOwnStation, use.c_str(), from.c_str());
}

void StreamImportReporter::Finished(const ImportCounts& counts) {
  std::fprintf(stream_, kCounts, counts.read, counts.converted, counts.not_converted);
  if (counts.not_claimed > 0) std::fprintf(stream_, kNotClaimed, counts.not_claimed);
  const int32_t* p = counts.positions;
  std::fprintf(stream_, kPositions, p[0], p[1], p[2], p[3], p[4]);
}

}  // namespace zelk

#include "import/import_reporter.h"

#include <algorithm>

#include "import/layout9_line.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

constexpr char kProgram[] = "zelk-import: ";

std::string At(const std::string& file, int32_t line) {
  return file + ":" + std::to_string(line) + ": ";
}

// "1 record" or "6100 records".
std::string Counted(int32_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

void StreamImportReporter::Line(const std::string& text) {
  const std::string shown = ShownText(text) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stream_);
}

void StreamImportReporter::RecordError(int32_t line, int32_t record, const std::string& label,
                                       const std::vector<ImportFault>& faults) {
  Line(At(file_, line) + "error: record " + std::to_string(record) + " (" + label +
       "): " + JoinedFaults(faults));
}

void StreamImportReporter::RecordNote(int32_t line, const std::string& kind,
                                      const std::string& label, const std::string& reason) {
  Line(At(file_, line) + "note: " + kind + " (" + label + "): " + reason);
}

void StreamImportReporter::FileFault(int32_t line, const ImportFault& fault) {
  Line(At(file_, line) + "error: " + fault.text);
}

void StreamImportReporter::FileWarning(const std::string& message) {
  Line(file_ + ": warning: " + message);
}

void StreamImportReporter::Failure(int32_t line, const std::string& message) {
  Line((line > 0 ? At(file_, line) + "error: " : kProgram) + message);
}

void StreamImportReporter::Outcome(const std::string& message) {
  Line(kProgram + message);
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
  Line(kProgram + std::string("own station: run zelk /l:9") + use + " (" + from + ")");
}

void StreamImportReporter::Finished(const ImportCounts& counts, const SourceTerms& terms) {
  Line(kProgram + std::to_string(counts.read) + " records read, " +
       std::to_string(counts.converted) + " converted, " + std::to_string(counts.not_converted) +
       " not converted");
  // The reasons, most frequent first, ties in the order of the reasons.
  std::vector<size_t> reasons;
  for (size_t reason = 0; reason < kImportReasonCount; ++reason) {
    if (counts.by_reason[reason] > 0) reasons.push_back(reason);
  }
  std::stable_sort(reasons.begin(), reasons.end(), [&counts](size_t a, size_t b) {
    return counts.by_reason[a] > counts.by_reason[b];
  });
  for (size_t reason : reasons) {
    const ReasonText& text = kReasonTexts[reason];
    Line(kProgram + Counted(counts.by_reason[reason], text.of_a_field ? "field" : "record") + ": " +
         std::string(text.summary));
  }
  if (counts.not_claimed > 0) {
    Line(kProgram + std::string("X-QSO lines not claimed, not converted: ") +
         std::to_string(counts.not_claimed));
  }
  std::string sources;
  for (int source = 0; source < kPositionSourceCount; ++source) {
    if (terms.position_sources[source].empty()) continue;
    sources += (sources.empty() ? " " : ", ") + std::to_string(counts.positions[source]) +
               " from " + std::string(terms.position_sources[source]);
  }
  Line(kProgram + std::string("partner positions:") + sources);
}

}  // namespace zelk

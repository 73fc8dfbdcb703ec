// Converts a fuzzed logger's file (ADI, ADX, Cabrillo or none of them) as zelk-import does,
// in memory. The counts add up: every record read is converted or reported with at least one
// fault, every fault counted under its reason, every note reported; a file that cannot be
// read gives one failure and nothing else. Every line handed out is one line of layout 9, with
// no line end, NUL or Ctrl-Z inside, that zelk's own line check takes without a fault.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "import/import_run.h"
#include "input/line_check.h"

namespace {

using namespace zelk;

// Counts what the import reports.
class CountingReporter : public ImportReporter {
 public:
  void RecordError(int32_t, int32_t, const std::string&,
                   const std::vector<ImportFault>& faults) override {
    ++errors;
    if (faults.empty()) ++unexplained;
    for (const ImportFault& fault : faults) {
      if (fault.text.empty()) ++unexplained;
      ++by_reason[static_cast<size_t>(fault.reason)];
    }
  }
  void RecordNote(int32_t, const std::string&, const std::string&, const std::string&) override {
    ++notes;
  }
  void FileFault(int32_t, const ImportFault& fault) override {
    ++file_faults;
    if (fault.text.empty()) ++unexplained;
    ++by_reason[static_cast<size_t>(fault.reason)];
  }
  void FileWarning(const std::string&) override { ++warnings; }
  void Failure(int32_t, const std::string& message) override {
    ++failures;
    if (message.empty()) ++unexplained;
  }
  void Outcome(const std::string&) override {}
  void OwnStationFound(const OwnStation&) override {}
  void Finished(const ImportCounts&, const SourceTerms&) override {}

  int errors = 0, notes = 0, file_faults = 0, warnings = 0, failures = 0, unexplained = 0;
  std::array<int32_t, kImportReasonCount> by_reason{};
};

bool OneCleanLine(std::string_view line) {
  return !line.empty() && line.find_first_of(std::string_view("\r\n\0\x1a", 4)) == line.npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CountingReporter reporter;
  const ImportResult result = ConvertLog(text, reporter);
  const ImportCounts& counts = result.counts;

  FUZZ_CHECK(reporter.unexplained == 0, "every error and failure says why");
  if (result.exit_code == kExitUnusable) {
    FUZZ_CHECK(reporter.failures == 1 && reporter.errors == 0 && reporter.notes == 0 &&
                   reporter.file_faults == 0 && result.lines.empty(),
               "an unreadable file gives one failure and nothing else");
    return 0;
  }
  FUZZ_CHECK(reporter.failures == 0, "a readable file gives no failure");
  FUZZ_CHECK(counts.read == counts.converted + counts.not_converted,
             "every record read is converted or not");
  FUZZ_CHECK(reporter.errors == counts.not_converted, "every record not converted is reported");
  FUZZ_CHECK(reporter.notes == counts.not_claimed, "every note is reported and counted");
  FUZZ_CHECK(result.lines.size() == static_cast<size_t>(counts.converted),
             "a line for every record converted");
  FUZZ_CHECK(reporter.by_reason == counts.by_reason, "every fault is counted under its reason");
  FUZZ_CHECK(reporter.warnings == (counts.read == 0 ? 1 : 0), "a file without records is told");
  const bool findings = counts.not_converted > 0 || reporter.file_faults > 0 || counts.read == 0;
  FUZZ_CHECK(result.exit_code == (findings ? kExitFindings : kExitDone),
             "the exit code tells whether there was something to report");
  int32_t by_source = 0;
  for (int32_t count : counts.positions) by_source += count;
  FUZZ_CHECK(by_source == counts.converted, "every line's position has one source");

  for (const std::string& converted : result.lines) {
    FUZZ_CHECK(OneCleanLine(converted), "a line is one clean line");
    std::string line = converted;
    QsoRecord qso;
    DateTimeState date_time;
    CoordinateParser coordinates;
    const LineVerdict verdict = JudgeLine(line, 9, {qso, date_time, coordinates});
    FUZZ_CHECK(verdict.valid(), "zelk takes every line made in layout 9");
  }
  return 0;
}

// Checks fuzzed log lines in the layout that the first byte picks (log types 0 to one past the
// layout table's last; the two ends are none). Each line is either skipped or stored, never
// both: a line that the line check calls invalid stores nothing, a valid one stores exactly one
// QSO, with a real date and finite values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "input/layout_table.h"
#include "input/line_check.h"
#include "input/log_reader.h"
#include "tables/qso_table.h"
#include "tables/work_tables.h"

namespace {

using namespace zelk;

// Counts what the log reader reports.
class CountingReporter : public LogReporter {
 public:
  void LogMissing(const std::string&) override { ++missing; }
  void SkippedLine(int32_t, std::string_view, const LineVerdict& verdict) override {
    ++skipped;
    if (verdict.valid()) ++skipped_valid;
  }
  void CoordinateWarning(int32_t, const std::string&, std::string_view, const QsoRecord&) override {
    ++warnings;
  }
  void QsoStored(int32_t, const QsoRecord&) override { ++stored; }

  int missing = 0, skipped = 0, skipped_valid = 0, warnings = 0, stored = 0;
};

int CountRecords(Engine& engine, const WorkTable& table) {
  int records = 0;
  ForEachRecord(engine, table, [&](const TableCursor&) { ++records; });
  return records;
}

// At most this many lines of one input are checked, so that counting stays cheap.
constexpr int kMostLines = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  RunSettings settings;
  settings.log_type = static_cast<int16_t>(data[0] % (kLayoutCount + 2));
  Engine engine;
  WorkTables tables;
  FUZZ_CHECK(SetUpWorkTables(engine, tables).ok(), "the work tables are set up");
  DateTimeState date_time;
  CoordinateParser coordinates;
  LogState log;
  CountingReporter reporter;
  LogReaderContext context{settings,    engine, tables.database, date_time,
                           coordinates, log,    reporter};

  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int32_t line_number = 1; line_number <= kMostLines && !rest.empty(); ++line_number) {
    size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    // The verdict that CheckLine will reach, from copies of everything the judgement changes.
    std::string judged = line;
    QsoRecord qso = log.qso;
    DateTimeState judged_date_time = date_time;
    CoordinateParser judged_coordinates = coordinates;
    const bool valid =
        JudgeLine(judged, settings.log_type, {qso, judged_date_time, judged_coordinates}).valid();

    const int records = CountRecords(engine, tables.database);
    const CountingReporter before = reporter;
    const LogState log_before = log;
    CheckLine(line, line_number, context);
    const int stored = CountRecords(engine, tables.database) - records;

    FUZZ_CHECK(stored == (valid ? 1 : 0), "a valid line stores one QSO, an invalid one none");
    FUZZ_CHECK(reporter.stored - before.stored == stored, "every stored QSO is reported");
    FUZZ_CHECK(reporter.skipped - before.skipped == (valid ? 0 : 1),
               "every invalid line, and only those, is reported skipped");
    FUZZ_CHECK(reporter.skipped_valid == 0, "a skipped line has an invalid verdict");
    FUZZ_CHECK(reporter.warnings - before.warnings <= stored,
               "a coordinate warning only for a stored QSO");
    FUZZ_CHECK(log.skipped_lines - log_before.skipped_lines == (valid ? 0 : 1),
               "the skipped-line count follows the verdict");
    FUZZ_CHECK(log.qso_counter == CountRecords(engine, tables.database),
               "the QSO counter counts the stored QSOs");
    FUZZ_CHECK(!valid || log.qso.Nr == log.qso_counter, "a stored QSO has the next number");
    if (valid) {
      int32_t day_number = 0;
      const DateFields& date = date_time.date;
      FUZZ_CHECK(Engine::PXDayFromDate(date.month, date.day, date.year, &day_number) == kPxSuccess,
                 "a stored QSO has a real date");
      FUZZ_CHECK(std::isfinite(log.qso.Time) && std::isfinite(log.qso.Freq) &&
                     std::isfinite(log.qso.ur2) && std::isfinite(log.qso.ur3),
                 "a stored QSO has finite values");
    }
  }
  FUZZ_CHECK(reporter.missing == 0, "checking lines opens no file");
  return 0;
}

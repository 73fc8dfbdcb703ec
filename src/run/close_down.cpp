#include "run/close_down.h"

#include "input/date_time.h"

namespace zelk {

namespace {

constexpr char kStatistics[] = "Skipped lines %d, warnings %d.\n";
constexpr char kElapsed[] = "Elapsed time: %02d:%02d\n";

// The moment as a time value; its date counts as day 0 when the calendar refuses it.
double TimeValueOf(const DosMoment& moment) {
  int32_t day_number = 0;
  Engine::PXDayFromDate(static_cast<int16_t>(moment.month), static_cast<int16_t>(moment.day),
                        static_cast<int16_t>(moment.year), &day_number);
  return ComposeTimeValue(day_number, static_cast<int16_t>(moment.hours),
                          static_cast<int16_t>(moment.minutes),
                          static_cast<int16_t>(moment.seconds));
}

}  // namespace

void CloseDown(Engine& engine, WorkTables& tables, const LogState& log, const DosMoment& start,
               ClockFunction clock, std::FILE* console) {
  for (WorkTable* table : tables.InOrder()) {
    if (table->open == 1) {
      engine.PXBufDetach(table->record);
      engine.PXTblDetach(table->table);
    }
  }
  double start_value = TimeValueOf(start);
  double now_value = TimeValueOf(clock());
  std::fprintf(console, kStatistics, log.skipped_lines, log.warnings);
  DateTimeState elapsed;
  SplitTimeValue(now_value - start_value, elapsed);
  std::fprintf(console, kElapsed, elapsed.clock.minutes_int, elapsed.clock.seconds_int);
  std::fprintf(console, "\n%s", kSignatureLine);
  engine.PXDone();
}

}  // namespace zelk

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "input/coordinates.h"
#include "input/date_time.h"
#include "tables/qso_table.h"
#include "contest/settings.h"
#include "tables/work_tables.h"

namespace zelk {

// What reading the log leaves behind for the later phases: the counters that close-down
// prints, the open skip-list row that the run driver ends, and the missing-log flag.
struct LogState {
  QsoRecord qso;            // the current line's values
  int32_t qso_counter = 0;  // QSOs stored so far; gives Nr
  int32_t skipped_lines = 0;
  int32_t warnings = 0;
  int32_t skip_column = 0;  // 0 when no skip-list row is open
  int16_t input_missing = 0;
};

// Everything the log reader reads and changes.
struct LogReaderContext {
  const RunSettings& settings;
  Engine& engine;
  const WorkTable& database;
  DateTimeState& date_time;
  CoordinateParser& coordinates;
  LogState& log;
  std::FILE* console;
};

// Reads the log named by the settings and checks every line; each accepted line becomes one
// `database` record. A log that cannot be opened prints "File %s cannot be found." and sets
// log.input_missing.
void ReadLog(LogReaderContext& context);

// Checks one line: upper-cases it, parses it in the layout of the log type, and either lists
// `line_number` in the skip list or stores the QSO (warning first about coordinates beyond
// 90 or 180 degrees).
void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context);

}  // namespace zelk

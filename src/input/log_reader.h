#pragma once

#include <cstdint>
#include <string>

#include "contest/settings.h"
#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/log_reporter.h"
#include "tables/qso_table.h"

namespace zelk {

// What reading the log leaves behind for the later phases: the counters that close-down
// prints and the current line's values.
struct LogState {
  QsoRecord qso;            // the current line's values
  int32_t qso_counter = 0;  // QSOs stored so far; gives Nr
  int32_t skipped_lines = 0;
  int32_t warnings = 0;
};

// Everything the log reader reads and changes.
struct LogReaderContext {
  const RunSettings& settings;
  Engine& engine;
  const WorkTable& database;
  DateTimeState& date_time;
  CoordinateParser& coordinates;
  LogState& log;
  LogReporter& reporter;
};

enum class LogOutcome { kRead, kMissing };

// Reads the log named by the settings and checks every line; each accepted line becomes one
// `database` record. A log that cannot be opened (also a folder) is reported as missing.
LogOutcome ReadLog(LogReaderContext& context);

// Checks one line: judges it in the layout of the log type and either reports it skipped or
// stores the QSO (reporting first a partner position beyond 90 or 180 degrees).
void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context);

}  // namespace zelk

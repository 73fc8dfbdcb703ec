#pragma once

#include <cstdio>

#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/log_reader.h"
#include "platform/system_clock.h"
#include "report/report_writer.h"
#include "run/console_reporter.h"
#include "settings/setting_table.h"
#include "contest/settings.h"
#include "scoring/band_totals.h"
#include "tables/engine.h"
#include "tables/work_tables.h"

namespace zelk {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitEngineSetUp = 1,  // the table engine could not be set up
  kExitNoLog = 2,        // the log file cannot be found
  kExitNoOutput = 3,     // the output file exists already or cannot be created or written
  kExitNoMemory = 4,     // memory ran out; no output file was left
};

// Global state for a single run: everything that the phases hand on to each other, each value
// living as long as the run (the date fields that the last split leaves behind, the coordinate
// parser's scan fields, the counters, the band totals, the table handles). Caches are not
// state and are not here: a phase keeps its own for as long as it runs (the time split's
// remembered day in the scoring pass and the listing, the listing's texts of the line before),
// so that what one phase leaves in a cache can never change another's result.
struct RunState {
  DosMoment start;
  RunSettings settings;
  CommandLineMarks marks;
  Engine engine;
  WorkTables tables;
  DateTimeState date_time;
  CoordinateParser coordinates;
  LogState log;
  BandTotals totals;
  ReportState report;
};

// Where a run writes its console lines and reads the clock.
struct RunEnvironment {
  std::FILE* console = stdout;
  ClockFunction clock = ReadSystemClock;
};

// One conversion of a log into the submission file, in the current folder.
class Run {
 public:
  explicit Run(RunEnvironment environment = {})
      : environment_(environment), reporter_(environment_.console) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Runs the phases once, in their fixed order, and then close-down, whichever phase ended
  // the run. Returns the exit code.
  int Execute(int argc, const char* const* argv);

  RunState& state() { return state_; }

 private:
  int RunPhases(int argc, const char* const* argv);

  RunEnvironment environment_;
  ConsoleReporter reporter_;  // kept by the run, so that any end of it can close the skip list
  RunState state_;
};

}  // namespace zelk

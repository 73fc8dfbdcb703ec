#include "run/run.h"

#include "run/close_down.h"
#include "run/command_line.h"
#include "run/config_file.h"
#include "scoring/scoring_pass.h"

namespace zelk {

namespace {
constexpr char kBanner[] = "\nZELK log maker v1.1\n\n";
constexpr char kReading[] = "Reading %s file...\n";
constexpr char kPrinting[] = "Printing log to %s file...\n";
}  // namespace

int Run::Execute(int argc, const char* const* argv) {
  int exit_code = RunPhases(argc, argv);
  RunState& s = state_;
  CloseDown(s.report, s.engine, s.tables, s.log, s.start, environment_.clock, environment_.console);
  std::fflush(environment_.console);
  return exit_code;
}

int Run::RunPhases(int argc, const char* const* argv) {
  RunState& s = state_;
  std::FILE* console = environment_.console;
  s.start = environment_.clock();
  s.marks = CommandLineMarks{};
  ReadCommandLine(argc, argv, s.settings, s.marks, s.coordinates);
  std::fputs(kBanner, console);

  if (SetUpWorkTables(s.engine, s.tables, console) != 0) return kExitEngineSetUp;
  ReadConfigFile(kConfigFileName, s.marks, s.settings, s.coordinates);

  std::fprintf(console, kReading, s.settings.input_file.c_str());
  LogReaderContext log_reader{s.settings, s.engine, s.tables.database, s.date_time, s.coordinates,
                              s.log,      console};
  ReadLog(log_reader);
  if (s.log.input_missing == 1) return kExitNoLog;

  RunScoringPass(s.engine, s.tables, s.settings, s.date_time, s.totals);
  if (s.log.skip_column != 0) std::fputs("\n", console);
  std::fprintf(console, kPrinting, s.settings.output_file.c_str());
  ReportOutcome outcome =
      WriteReport(s.settings, s.date_time, s.totals, s.engine, s.tables, s.report, console);
  return outcome == ReportOutcome::kWritten ? kExitSuccess : kExitNoOutput;
}

}  // namespace zelk

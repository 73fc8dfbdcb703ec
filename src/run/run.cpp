#include "run/run.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "run/close_down.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "run/console_reporter.h"
#include "scoring/scoring_pass.h"

namespace zelk {

namespace {
constexpr char kBanner[] = "\nZELK log maker v1.1\n\n";
constexpr char kReading[] = "Reading %s file...\n";
constexpr char kPrinting[] = "Printing log to %s file...\n";
constexpr char kNoMemory[] = "Not enough memory for this log.\n";
// Memory kept aside while the phases run and given back when one of them runs out, so that
// the message and close-down can still be written.
constexpr size_t kMemoryReserve = 64 * 1024;

// The message for a failed set-up of the table engine.
void PrintSetUpFailure(const SetUpResult& result, std::FILE* console) {
  switch (result.failed) {
    case SetUpStep::kSetDefaults:
      std::fputs("PXSetDefaults() error\n", console);
      break;
    case SetUpStep::kInit:
      std::fputs("PXInit() error\n", console);
      break;
    case SetUpStep::kCreateMode:
      std::fputs("PXTblCreateMode() error\n", console);
      break;
    case SetUpStep::kCreateTable:
      std::fprintf(console, "PXTblCreate %d error\n", result.table_number);
      break;
    case SetUpStep::kNone:
      break;
  }
}

}  // namespace

int Run::Execute(int argc, const char* const* argv) {
  RunState& s = state_;
  int exit_code = kExitNoMemory;
  // Taken with malloc: a failed nothrow new still needs the memory to throw inside.
  std::unique_ptr<void, decltype(&std::free)> reserve(std::malloc(kMemoryReserve), std::free);
  if (reserve == nullptr) {
    // Too little memory even to throw an exception: nothing can run.
    s.start = environment_.clock();
    std::fputs(kBanner, environment_.console);
    std::fputs(kNoMemory, environment_.console);
  } else {
    try {
      exit_code = RunPhases(argc, argv);
    } catch (const std::bad_alloc&) {
      // What the phases had built is unwound; an unfinished output file goes with it.
      reserve.reset();
      reporter_.EndSkipList();
      std::fputs(kNoMemory, environment_.console);
    }
  }
  CloseDown(s.engine, s.tables, s.log, s.start, environment_.clock, environment_.console);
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

  SetUpResult set_up = SetUpWorkTables(s.engine, s.tables);
  if (!set_up.ok()) {
    PrintSetUpFailure(set_up, console);
    return kExitEngineSetUp;
  }
  ReadConfigFile(kConfigFileName, s.marks, s.settings, s.coordinates);

  std::fprintf(console, kReading, s.settings.input_file.c_str());
  LogReaderContext log_reader{s.settings,    s.engine, s.tables.database, s.date_time,
                              s.coordinates, s.log,    reporter_};
  if (ReadLog(log_reader) == LogOutcome::kMissing) return kExitNoLog;

  RunScoringPass(s.engine, s.tables, s.settings, s.date_time, s.totals);
  reporter_.EndSkipList();
  std::fprintf(console, kPrinting, s.settings.output_file.c_str());
  ReportOutcome outcome =
      WriteReport(s.settings, s.date_time, s.totals, s.engine, s.tables, s.report, console);
  return outcome == ReportOutcome::kWritten ? kExitSuccess : kExitNoOutput;
}

}  // namespace zelk

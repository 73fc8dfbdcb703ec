#include "check/check_program.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "check/finding_writer.h"
#include "check/log_check.h"
#include "platform/dos_file_names.h"
#include "settings/command_line.h"
#include "settings/config_file.h"

namespace zelk {

namespace {

constexpr char kUsage[] =
    "Usage: zelk-check [LOG] [/L:n] [/Q:position] [/C:call] [/I:file] [/R:call] [/T:seconds]\n"
    "                  [--format=text|json] [-q]\n"
    "Checks a ZELK contest log as zelk reads it and says, for every line that zelk\n"
    "skips, why; warns of positions out of range and of duplicates, notes each band\n"
    "change, and ends with the totals zelk would claim. Writes no file.\n"
    "\n"
    "  LOG              the log file (else /I:, RORERO.CFG's INPUT, or ZELK.IN)\n"
    "  /L: /Q: /C: /I: /R: /T: /O:   as for zelk; RORERO.CFG is read as zelk reads it\n"
    "  --format=json    one JSON object per finding, and one for the summary\n"
    "  -q, --quiet      the summary only\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "Findings read FILE:LINE: error|warning|note: message.\n"
    "Exit status: 0 no line rejected, 1 some line rejected, 2 log not found,\n"
    "3 unknown option, 4 not enough memory.\n";
constexpr char kVersion[] = "zelk-check 1.1\n";

struct CheckOptions {
  bool json = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
  std::string bad_option;  // the first option not understood
  std::string log_file;    // a plain argument, the last one given
};

CheckOptions ReadCheckOptions(int argc, const char* const* argv) {
  CheckOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      options.quiet = true;
    } else if (argument == "--format=json") {
      options.json = true;
    } else if (argument == "--format=text") {
      options.json = false;
    } else if (!argument.empty() && argument[0] == '-') {
      if (options.bad_option.empty()) options.bad_option = argument;
    } else if (!argument.empty() && argument[0] != '/') {
      options.log_file = argument;
    }
  }
  return options;
}

Finding FileError(const char* code, const char* message) {
  Finding finding;
  finding.code = code;
  finding.message = message;
  return finding;
}

int Check(const CheckOptions& options, int argc, const char* const* argv, std::FILE* out) {
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
  ReadCommandLine(argc, argv, settings, marks, coordinates);
  if (!options.log_file.empty()) {
    settings.input_file = options.log_file;
    marks.set(FindSettingByLetter('I'));
  }
  ReadConfigFile(kConfigFileName, marks, settings, coordinates);

  const std::string file = ResolveDosPath(settings.input_file);
  std::unique_ptr<FindingSink> sink;
  if (options.json) {
    sink = std::make_unique<JsonFindingWriter>(out, file, options.quiet);
  } else {
    sink = std::make_unique<TextFindingWriter>(out, file, options.quiet);
  }
  CheckSummary summary;
  switch (CheckLog(settings, coordinates, *sink, summary)) {
    case CheckOutcome::kEngineSetUp:
      sink->Add(FileError("engine", "the table engine could not be set up"));
      return kCheckRejected;
    case CheckOutcome::kLogMissing:
      sink->Add(FileError("log-missing", "the log cannot be found (no such file, or a folder)"));
      return kCheckNoLog;
    case CheckOutcome::kChecked:
      break;
  }
  return summary.lines_rejected == 0 ? kCheckClean : kCheckRejected;
}

}  // namespace

int RunCheckProgram(int argc, const char* const* argv, std::FILE* out) {
  CheckOptions options = ReadCheckOptions(argc, argv);
  if (options.help) {
    std::fputs(kUsage, out);
    return kCheckClean;
  }
  if (options.version) {
    std::fputs(kVersion, out);
    return kCheckClean;
  }
  if (!options.bad_option.empty()) {
    std::fprintf(stderr, "zelk-check: unknown option %s (see zelk-check --help)\n",
                 options.bad_option.c_str());
    return kCheckUsage;
  }
  int exit_code;
  try {
    exit_code = Check(options, argc, argv, out);
  } catch (const std::bad_alloc&) {
    std::fprintf(out, "zelk-check: error: not enough memory for this log\n");
    exit_code = kCheckNoMemory;
  }
  std::fflush(out);
  return exit_code;
}

}  // namespace zelk

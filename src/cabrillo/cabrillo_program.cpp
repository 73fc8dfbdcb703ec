#include "cabrillo/cabrillo_program.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "cabrillo/cabrillo_log.h"
#include "input/log_reporter.h"
#include "platform/dos_file_names.h"
#include "scoring/scored_log.h"
#include "settings/command_line.h"
#include "settings/config_file.h"

namespace zelk {

namespace {

constexpr char kUsage[] =
    "Usage: zelk-cabrillo [/L:n] [/Q:position] [/C:call] [/I:file] [/R:call] [/T:seconds]\n"
    "                     [-o FILE]\n"
    "Reads a ZELK contest log as zelk does (the same options and RORERO.CFG), scores it\n"
    "and writes it as a Cabrillo 3.0 log for a contest robot: one QSO: line per QSO that\n"
    "zelk keeps, duplicates included, and the claimed score.\n"
    "\n"
    "  /L: /Q: /C: /I: /R: /T:   as for zelk\n"
    "  -o FILE          write to FILE, which must not exist yet (else standard output)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "Lines that zelk skips are left out and named on standard error (zelk-check tells\n"
    "more). Exit status: 0 written, 1 table engine not set up, 2 log not found,\n"
    "3 output file exists or cannot be written, 4 not enough memory, 5 unknown option.\n";

struct CabrilloOptions {
  bool help = false;
  bool version = false;
  std::string output;      // -o FILE; empty for standard output
  std::string bad_option;  // the first option not understood
};

CabrilloOptions ReadCabrilloOptions(int argc, const char* const* argv) {
  CabrilloOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-o" && i + 1 < argc) {
      options.output = argv[++i];
    } else if (argument.rfind("-o", 0) == 0 && argument.size() > 2) {
      options.output = argument.substr(2);
    } else if (!argument.empty() && argument[0] == '-') {
      if (options.bad_option.empty()) options.bad_option = argument;
    }
  }
  return options;
}

// Names each line that is left out, as FILE:LINE: warning: left out: reason; comment lines
// go unmentioned.
class LeftOutReporter : public LogReporter {
 public:
  LeftOutReporter(std::FILE* messages, std::string file)
      : messages_(messages), file_(std::move(file)) {}
  void LogMissing(const std::string& /*name*/) override {}
  void SkippedLine(int32_t line_number, std::string_view /*line*/,
                   const LineVerdict& verdict) override {
    if (verdict.first().fault == LineFault::kComment) return;
    std::fprintf(messages_, "%s:%d: warning: left out: %s\n", file_.c_str(), line_number,
                 DescribeProblem(verdict.first(), verdict).c_str());
  }
  void CoordinateWarning(int32_t, const std::string&, std::string_view, const QsoRecord&) override {
  }

 private:
  std::FILE* messages_;
  std::string file_;
};

int Convert(const CabrilloOptions& options, int argc, const char* const* argv, std::FILE* out,
            std::FILE* messages) {
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
  ReadCommandLine(argc, argv, settings, marks, coordinates);
  ReadConfigFile(kConfigFileName, marks, settings, coordinates);
  const std::string file = ResolveDosPath(settings.input_file);
  if (!options.output.empty()) {
    std::fprintf(messages, "zelk-cabrillo: -o is not available yet\n");
    return kCabrilloNoOutput;
  }

  LeftOutReporter reporter(messages, file);
  auto scored = std::make_unique<ScoredLog>();
  switch (ReadAndScoreLog(settings, coordinates, reporter, nullptr, *scored)) {
    case ScoreOutcome::kEngineSetUp:
      std::fprintf(messages, "zelk-cabrillo: the table engine could not be set up\n");
      return kCabrilloEngineSetUp;
    case ScoreOutcome::kLogMissing:
      std::fprintf(messages, "%s: error: the log cannot be found (no such file, or a folder)\n",
                   file.c_str());
      return kCabrilloNoLog;
    case ScoreOutcome::kScored:
      break;
  }
  bool written = true;
  WriteCabrilloLog(settings, *scored, [&](std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) written = false;
  });
  if (std::fflush(out) != 0) written = false;
  if (!written) {
    std::fprintf(messages, "zelk-cabrillo: the Cabrillo log could not be written\n");
    return kCabrilloNoOutput;
  }
  return kCabrilloWritten;
}

}  // namespace

int RunCabrilloProgram(int argc, const char* const* argv, std::FILE* out, std::FILE* messages) {
  CabrilloOptions options = ReadCabrilloOptions(argc, argv);
  if (options.help) {
    std::fputs(kUsage, out);
    return kCabrilloWritten;
  }
  if (options.version) {
    std::fprintf(out, "%s\n", kCabrilloCreatedBy);
    return kCabrilloWritten;
  }
  if (!options.bad_option.empty()) {
    std::fprintf(messages, "zelk-cabrillo: unknown option %s (see zelk-cabrillo --help)\n",
                 options.bad_option.c_str());
    return kCabrilloUsage;
  }
  try {
    return Convert(options, argc, argv, out, messages);
  } catch (const std::bad_alloc&) {
    std::fprintf(messages, "zelk-cabrillo: not enough memory for this log\n");
    return kCabrilloNoMemory;
  }
}

}  // namespace zelk

#include "cabrillo/cabrillo_program.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "cabrillo/cabrillo_log.h"
#include "input/log_reporter.h"
#include "platform/dos_file_names.h"
#include "platform/output_file.h"
#include "platform/text_output.h"
#include "scoring/scored_log.h"
#include "settings/command_line.h"
#include "settings/config_file.h"

namespace zelk {

namespace {

constexpr char kUsage[] =
    "Usage: zelk-cabrillo [LOG] [/L:n] [/Q:position] [/C:call] [/I:file] [/R:call]\n"
    "                     [/T:seconds] [-o FILE]\n"
    "Reads a ZELK contest log as zelk does (the same options and RORERO.CFG), scores it\n"
    "and writes it as a Cabrillo 3.0 log for a contest robot: one QSO: line per QSO that\n"
    "zelk keeps, duplicates included, and the claimed score.\n"
    "\n"
    "  LOG              the log file (else /I:, RORERO.CFG's INPUT, or ZELK.IN)\n"
    "  /L: /Q: /C: /I: /R: /T:   as for zelk (/O: is read and not used)\n"
    "  -o FILE, --output=FILE\n"
    "                   write to FILE, which must not exist yet (else standard output)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "The own call (/C: or CALL) must be one word. Lines that zelk skips are left out\n"
    "and named on standard error (zelk-check tells more). Exit status: 0 written,\n"
    "1 table engine not set up, 2 log not found, 3 output file exists or cannot be\n"
    "written, 4 not enough memory, 5 unknown option or an own call with a blank.\n";

struct CabrilloOptions {
  bool help = false;
  bool version = false;
  std::string log_file;    // a plain argument, the last one given
  std::string output;      // -o FILE; empty for standard output
  std::string bad_option;  // what is wrong with the first option not understood
};

CabrilloOptions ReadCabrilloOptions(int argc, const char* const* argv) {
  CabrilloOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-o") {
      if (i + 1 < argc && argv[i + 1][0] != '\0') {
        options.output = argv[++i];
      } else if (options.bad_option.empty()) {
        options.bad_option = "-o needs a file name";
      }
    } else if (argument.rfind("-o", 0) == 0) {
      options.output = argument.substr(2);
    } else if (argument.rfind("--output=", 0) == 0 && argument.size() > 9) {
      options.output = argument.substr(9);
    } else if (!argument.empty() && argument[0] == '-') {
      if (options.bad_option.empty())
        options.bad_option = "unknown option " + std::string(argument);
    } else if (!argument.empty() && argument[0] != '/') {
      options.log_file = argument;
    }
  }
  return options;
}

// Names each line that is left out, as FILE:LINE: warning: left out: reason, and counts
// them; comment lines go unmentioned.
class LeftOutReporter : public LogReporter {
 public:
  LeftOutReporter(std::FILE* messages, std::string file)
      : messages_(messages), file_(std::move(file)) {}
  void LogMissing(const std::string& /*name*/) override {}
  void SkippedLine(int32_t line_number, std::string_view /*line*/,
                   const LineVerdict& verdict) override {
    if (verdict.first().fault == LineFault::kComment) return;
    if (left_out_ < INT32_MAX) ++left_out_;
    std::fprintf(messages_, "%s:%d: warning: left out: %s\n", file_.c_str(), line_number,
                 DescribeProblem(verdict.first(), verdict).c_str());
  }
  void CoordinateWarning(int32_t, const std::string&, std::string_view, const QsoRecord&) override {
  }
  int32_t left_out() const { return left_out_; }

 private:
  std::FILE* messages_;
  std::string file_;
  int32_t left_out_ = 0;
};

// Standard output as it is: "\n" stays a line feed. The first failed write is sticky.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::FILE* stream) : stream_(stream) {}
  bool Append(std::string_view text) override {
    if (ok_ && std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) ok_ = false;
    return ok_;
  }
  bool Finish() {
    if (std::fflush(stream_) != 0) ok_ = false;
    return ok_;
  }

 private:
  std::FILE* stream_;
  bool ok_ = true;
};

bool EntryExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

int NoOutput(std::FILE* messages, const std::string& file, const char* reason) {
  std::fprintf(messages, "zelk-cabrillo: %s %s; nothing was written\n", file.c_str(), reason);
  return kCabrilloNoOutput;
}

int Convert(const CabrilloOptions& options, int argc, const char* const* argv, std::FILE* out,
            std::FILE* messages) {
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
  ReadCommandLine(argc, argv, settings, marks, coordinates);
  ReadConfigFile(kConfigFileName, marks, settings, coordinates);
  if (!options.log_file.empty()) settings.input_file = options.log_file;
  if (!IsCabrilloCallField(settings.own_call)) {
    std::fprintf(messages,
                 "zelk-cabrillo: the own call \"%s\" is not one word, which a QSO: line needs; "
                 "give it as /C:CALL\n",
                 settings.own_call.c_str());
    return kCabrilloUsage;
  }

  // The output file is made ready before the log is read, so that a name already taken or
  // a folder that refuses it ends the run at once.
  OutputFile file;
  if (!options.output.empty()) {
    if (EntryExists(options.output)) return NoOutput(messages, options.output, "exists already");
    if (!file.Create(options.output)) {
      return NoOutput(messages, options.output, "cannot be created");
    }
  }

  const std::string log_name = ResolveDosPath(settings.input_file);
  LeftOutReporter reporter(messages, log_name);
  auto scored = std::make_unique<ScoredLog>();
  switch (ReadAndScoreLog(settings, coordinates, reporter, nullptr, *scored)) {
    case ScoreOutcome::kEngineSetUp:
      std::fprintf(messages, "zelk-cabrillo: the table engine could not be set up\n");
      return kCabrilloEngineSetUp;
    case ScoreOutcome::kLogMissing:
      std::fprintf(messages, "%s: error: the log cannot be found (no such file, or a folder)\n",
                   log_name.c_str());
      return kCabrilloNoLog;
    case ScoreOutcome::kScored:
      break;
  }
  if (settings.own_call == RunSettings().own_call) {
    std::fprintf(messages,
                 "zelk-cabrillo: warning: no own call given (/C: or CALL in %s); the log "
                 "carries %s\n",
                 kConfigFileName, settings.own_call.c_str());
  }

  if (options.output.empty()) {
    StreamOutput stream(out);
    bool written = WriteCabrilloLog(settings, *scored, stream);
    if (!stream.Finish() || !written) {
      std::fprintf(messages, "zelk-cabrillo: standard output cannot be written\n");
      return kCabrilloNoOutput;
    }
  } else {
    WriteCabrilloLog(settings, *scored, file);
    switch (file.Publish()) {
      case PublishResult::kPublished:
        break;
      case PublishResult::kExists:
        return NoOutput(messages, options.output, "exists already");
      case PublishResult::kFailed:
        return NoOutput(messages, options.output, "cannot be written");
    }
  }
  const int32_t written = scored->log.qso_counter;
  const int32_t left_out = reporter.left_out();
  std::fprintf(messages, "zelk-cabrillo: %d %s written, %d %s left out, claimed score %.0f\n",
               written, written == 1 ? "QSO" : "QSOs", left_out, left_out == 1 ? "line" : "lines",
               std::round(scored->final_score) + 0.0);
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
    std::fprintf(messages, "zelk-cabrillo: %s (see zelk-cabrillo --help)\n",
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

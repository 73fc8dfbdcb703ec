#include "check/check_program.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "check/check_table.h"
#include "check/finding_writer.h"
#include "check/log_check.h"
#include "check/settings_check.h"
#include "front/zelk_settings.h"
#include "platform/dos_file_names.h"
#include "platform/shown_text.h"
#include "settings/config_file.h"

namespace zelk {

namespace {

constexpr char kSummary[] =
    "Checks ZELK contest logs as zelk reads them, with the same settings, and says for\n"
    "every line that zelk skips why, warns of values that zelk takes but that look wrong\n"
    "(a time without its colon, a year of four digits, an RST where the call belongs, ...),\n"
    "of positions out of range and of duplicates, notes each band change, and ends with\n"
    "one line per log: its QSOs, rejected lines, warnings and the score zelk would claim.\n"
    "Writes no file. With no LOG, the log is /I:, RORERO.CFG's INPUT, or ZELK.IN.\n";
constexpr char kNotes[] =
    "Findings read FILE:LINE: error|warning|note: message, as a compiler's do.\n";

struct CheckOptions {
  bool json = false;
  bool quiet = false;
};

ProgramDefinition CheckDefinition(CheckOptions& options) {
  ProgramDefinition definition;
  definition.name = "zelk-check";
  definition.operands = "[LOG]...";
  definition.summary = kSummary;
  definition.zelk_settings = true;
  definition.findings = "done; some log has an error or a warning";
  definition.notes = kNotes;
  definition.notes += "\nThe checks (code: severity, what it finds):\n";
  for (const CheckKind& kind : CheckKinds()) {
    definition.notes += UsageListEntry(
        kind.code, std::string(SeverityName(kind.severity)) + ": " + std::string(kind.text));
  }
  definition.options = {
      {0, "format", "FORMAT", "text (the default), or json: one object per finding and per log",
       [&options](std::string_view value) -> std::string {
         if (value != "text" && value != "json") return "FORMAT is text or json";
         options.json = value == "json";
         return "";
       }},
      {'q', "quiet", "",
       "the closing line of each log, and the findings about whole files and the settings only",
       [&options](std::string_view) {
         options.quiet = true;
         return std::string();
       }},
  };
  return definition;
}

// Hands findings on to a writer and counts what a log's closing line tells. Keeps the
// summary instead of passing it on: the closing lines come after every log's findings.
class CountingSink : public FindingSink {
 public:
  explicit CountingSink(FindingSink& writer) : writer_(writer) {}
  void Add(const Finding& finding) override {
    if (finding.severity == Severity::kError) ++errors_;
    if (finding.severity == Severity::kWarning) ++warnings_;
    writer_.Add(finding);
  }
  void Summary(const CheckSummary& summary) override { summary_ = summary; }

  int32_t errors() const { return errors_; }
  int32_t warnings() const { return warnings_; }
  const CheckSummary& summary() const { return summary_; }

 private:
  FindingSink& writer_;
  CheckSummary summary_;
  int32_t errors_ = 0;
  int32_t warnings_ = 0;
};

std::unique_ptr<FindingSink> MakeWriter(const CheckOptions& options, std::FILE* out,
                                        const std::string& file) {
  if (options.json) return std::make_unique<JsonFindingWriter>(out, file, options.quiet);
  return std::make_unique<TextFindingWriter>(out, file, options.quiet);
}

// Says what looks wrong in the settings, which every log is read with: before the findings of
// the logs, as findings about the command line (of no file) and about RORERO.CFG.
int CheckSettingsOnce(const CheckOptions& options, const ProgramArguments& arguments,
                      const ZelkSettings& zelk, ProgramStreams streams) {
  std::unique_ptr<FindingSink> writer = MakeWriter(options, streams.out, "");
  CountingSink sink(*writer);
  CheckSettings({arguments.zelk_settings, kConfigFileName}, zelk.settings, sink);
  return sink.errors() + sink.warnings() > 0 ? kExitFindings : kExitDone;
}

// Checks the log `name` with its own copy of the settings; adds its closing line to `closing`.
int CheckOne(const CheckOptions& options, const ZelkSettings& zelk, const std::string& name,
             ProgramStreams streams, std::vector<LogClosing>& closing) {
  ZelkSettings own = zelk;
  own.settings.input_file = name;
  const std::string file = ResolveDosPath(name);
  LogClosing line;
  line.file = file;
  const std::string why = WhyUnreadable(file);
  if (!why.empty()) {
    std::fprintf(streams.messages, "%s: error: the log cannot be read: %s\n",
                 ShownText(file).c_str(), why.c_str());
    line.unreadable = why;
    closing.push_back(line);
    return kExitUnusable;
  }
  std::unique_ptr<FindingSink> writer = MakeWriter(options, streams.out, file);
  CountingSink sink(*writer);
  if (ResolveDosPath(zelk.settings.input_file) != file) {
    sink.Add(NewFinding(Check::kNotZelksLog, 0,
                        "zelk does not read a log named alone; it reads " +
                            ShownText(zelk.settings.input_file) +
                            " here: run zelk /i:" + ShownText(name) +
                            ", or name it in RORERO.CFG (I INPUT " + ShownText(name) + ")"));
  }
  const CheckOutcome outcome = CheckLog(own.settings, own.coordinates, sink, line.summary);
  if (outcome == CheckOutcome::kLogMissing) {  // gone since it was looked at
    line.unreadable = "no such file";
    closing.push_back(line);
    return kExitUnusable;
  }
  if (outcome == CheckOutcome::kEngineSetUp) {
    sink.Add(NewFinding(Check::kEngine, 0, "the table engine could not be set up"));
  }
  line.summary = sink.summary();
  line.warnings = sink.warnings();
  closing.push_back(line);
  return sink.errors() + sink.warnings() > 0 ? kExitFindings : kExitDone;
}

int CheckLogs(const CheckOptions& options, const ProgramArguments& arguments,
              ProgramStreams streams) {
  ZelkSettings zelk;
  ReadZelkSettings(arguments, zelk);
  std::vector<LogClosing> closing;
  int exit_code = kExitDone;
  try {
    exit_code = CheckSettingsOnce(options, arguments, zelk, streams);
    for (const std::string& name : LogNames(arguments, zelk)) {
      const int code = CheckOne(options, zelk, name, streams, closing);
      if (code > exit_code) exit_code = code;
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(streams.messages, "zelk-check: not enough memory for this log\n");
    if (options.json) WriteJsonError(streams.out, "not enough memory for this log");
    return kExitNoMemory;
  }
  WriteClosingLines(streams.out, options.json, closing);
  return exit_code;
}

}  // namespace

int RunCheckProgram(int argc, const char* const* argv, ProgramStreams streams) {
  CheckOptions options;
  const ProgramDefinition definition = CheckDefinition(options);
  return RunProgram(definition, argc, argv, streams, [&](const ProgramArguments& arguments) {
    return CheckLogs(options, arguments, streams);
  });
}

}  // namespace zelk

#include "cabrillo/cabrillo_program.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cabrillo/cabrillo_log.h"
#include "front/zelk_settings.h"
#include "input/log_reporter.h"
#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/output_file.h"
#include "platform/shown_text.h"
#include "platform/text_output.h"
#include "scoring/scored_log.h"
#include "settings/cabrillo_header.h"
#include "settings/config_file.h"
#include "settings/header_config.h"

namespace zelk {

namespace {

constexpr char kSummary[] =
    "Reads a ZELK contest log as zelk does (the same settings and RORERO.CFG), scores it\n"
    "and writes it as a Cabrillo 3.0 log for a contest robot: one QSO: line per QSO that\n"
    "zelk keeps, duplicates included, and the claimed score. Lines that zelk skips are\n"
    "left out and named on standard error (zelk-check tells more). The own call (/C: or\n"
    "CALL) must be set, and be one word. With no LOG, the log is /I:, RORERO.CFG's INPUT,\n"
    "or ZELK.IN.\n";

struct CabrilloOptions {
  std::string output;  // -o FILE; empty for standard output
  CabrilloHeader header;
  HeaderMarks marks;  // the header tags given here, which RORERO.CFG does not change
};

ProgramDefinition CabrilloDefinition(CabrilloOptions& options) {
  ProgramDefinition definition;
  definition.name = "zelk-cabrillo";
  definition.operands = "[LOG]";
  definition.summary = kSummary;
  definition.zelk_settings = true;
  definition.most_operands = 1;
  definition.findings = "written; some line or QSO was left out";
  definition.options = {
      {'o', "output", "FILE", "write to FILE, which must not exist yet (else standard output)",
       [&options](std::string_view value) {
         options.output = value;
         return std::string();
       }},
  };
  for (const HeaderTag& row : HeaderTags()) {
    definition.options.push_back({0, row.option, row.value_name, std::string(row.help),
                                  [&options, &row](std::string_view value) {
                                    std::string why;
                                    if (!ValidHeaderValue(row, value, &why)) return why;
                                    SetHeaderValue(options.header, row, value);
                                    options.marks.set(HeaderTagIndex(row));
                                    return std::string();
                                  }});
  }
  return definition;
}

// Names each line that is left out, as FILE:LINE: warning: left out: reason, and counts
// them; comment lines go unmentioned. A QSO that the Cabrillo log leaves out is such a line.
class LeftOutReporter : public LogReporter, public CabrilloReporter {
 public:
  LeftOutReporter(std::FILE* messages, std::string file)
      : messages_(messages), file_(std::move(file)) {}
  void LogMissing(const std::string& /*name*/) override {}
  void SkippedLine(int32_t line_number, std::string_view /*line*/,
                   const LineVerdict& verdict) override {
    if (verdict.first().fault == LineFault::kComment) return;
    if (left_out_ < INT32_MAX) ++left_out_;
    std::fprintf(messages_, "%s:%d: warning: left out: %s\n", ShownText(file_).c_str(), line_number,
                 ShownText(DescribeProblem(verdict.first(), verdict)).c_str());
  }
  void CoordinateWarning(int32_t, const std::string&, std::string_view, const QsoRecord&) override {
  }
  void QsoStored(int32_t line_number, const QsoRecord& qso) override {
    lines_.Add(line_number, qso);
  }
  void QsoLeftOut(int32_t line_number, const QsoRecord& /*qso*/, std::string_view reason) override {
    if (left_out_ < INT32_MAX) ++left_out_;
    std::fprintf(messages_, "%s:%d: warning: left out: %s\n", ShownText(file_).c_str(), line_number,
                 std::string(reason).c_str());
  }
  int32_t left_out() const { return left_out_; }
  const QsoLineNumbers& lines() const { return lines_; }

 private:
  std::FILE* messages_;
  std::string file_;
  QsoLineNumbers lines_;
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

int NoOutput(std::FILE* messages, const std::string& file, const char* reason) {
  std::fprintf(messages, "zelk-cabrillo: %s %s; nothing was written\n", ShownText(file).c_str(),
               reason);
  return kExitOutputFailed;
}

int Convert(CabrilloOptions& options, const ProgramArguments& arguments, std::FILE* out,
            std::FILE* messages) {
  ZelkSettings zelk;
  ReadZelkSettings(arguments, zelk);
  const std::vector<HeaderConfigProblem> problems =
      ReadHeaderConfig(kConfigFileName, options.marks, options.header);
  for (const HeaderConfigProblem& problem : problems) {
    std::fprintf(messages, "%s:%d: error: %s: %s\n", kConfigFileName, problem.line_number,
                 std::string(problem.tag).c_str(), problem.why.c_str());
  }
  if (!problems.empty()) return kExitUnusable;
  const std::vector<std::string> logs = LogNames(arguments, zelk);
  if (logs.size() > 1) {
    std::fprintf(messages,
                 "zelk-cabrillo: more than one file given: %s and %s\nTry 'zelk-cabrillo "
                 "--help'.\n",
                 ShownText(logs[0]).c_str(), ShownText(logs[1]).c_str());
    return kExitUnusable;
  }
  RunSettings& settings = zelk.settings;
  settings.input_file = logs.front();
  if (zelk.marks.test(FindSettingByLetter('O'))) {
    std::fprintf(messages,
                 "zelk-cabrillo: note: /O: names zelk's output file and is not used here; the "
                 "Cabrillo log goes to %s (-o FILE for a file)\n",
                 options.output.empty() ? "standard output" : ShownText(options.output).c_str());
  }
  if (EqualIgnoringAsciiCase(settings.own_call, RunSettings().own_call)) {
    std::fprintf(messages,
                 "zelk-cabrillo: no own call is set (the log would carry %s); give it as "
                 "/C:CALL or as CALL in %s\n",
                 settings.own_call.c_str(), kConfigFileName);
    return kExitUnusable;
  }
  if (!IsCabrilloCallField(settings.own_call)) {
    std::fprintf(messages,
                 "zelk-cabrillo: the own call \"%s\" is not one word, which a QSO: line needs; "
                 "give it as /C:CALL\n",
                 ShownText(settings.own_call).c_str());
    return kExitUnusable;
  }
  const std::string log_name = ResolveDosPath(settings.input_file);
  const std::string why = WhyUnreadable(log_name);
  if (!why.empty()) {
    std::fprintf(messages, "%s: error: the log cannot be read: %s\n", ShownText(log_name).c_str(),
                 why.c_str());
    return kExitUnusable;
  }

  // The output file is made ready before the log is read, so that a name already taken or
  // a folder that refuses it ends the run at once.
  OutputFile file;
  if (!options.output.empty()) {
    if (DosPathExists(options.output)) return NoOutput(messages, options.output, "exists already");
    if (!file.Create(ResolveDosFolder(options.output))) {
      return NoOutput(messages, options.output, "cannot be created");
    }
  }

  LeftOutReporter reporter(messages, log_name);
  auto scored = std::make_unique<ScoredLog>();
  switch (ReadAndScoreLog(settings, zelk.coordinates, reporter, nullptr, *scored)) {
    case ScoreOutcome::kEngineSetUp:
      std::fprintf(messages, "zelk-cabrillo: the table engine could not be set up\n");
      return kExitFindings;
    case ScoreOutcome::kLogMissing:
      std::fprintf(messages, "%s: error: the log cannot be read: no such file\n",
                   ShownText(log_name).c_str());
      return kExitUnusable;
    case ScoreOutcome::kScored:
      break;
  }

  CabrilloWritten written;
  if (options.output.empty()) {
    StreamOutput stream(out);
    written =
        WriteCabrilloLog(settings, options.header, *scored, reporter.lines(), reporter, stream);
    // The front end says that standard output cannot be written.
    if (!stream.Finish() || !written.ok) return kExitOutputFailed;
  } else {
    written = WriteCabrilloLog(settings, options.header, *scored, reporter.lines(), reporter, file);
    switch (file.Publish()) {
      case PublishResult::kPublished:
        break;
      case PublishResult::kExists:
        return NoOutput(messages, options.output, "exists already");
      case PublishResult::kFailed:
        return NoOutput(messages, options.output, "cannot be written");
    }
  }
  const int32_t left_out = reporter.left_out();
  std::fprintf(messages, "zelk-cabrillo: %d %s written, %d %s left out, claimed score %.0f\n",
               written.qsos, written.qsos == 1 ? "QSO" : "QSOs", left_out,
               left_out == 1 ? "line" : "lines", std::round(scored->final_score) + 0.0);
  return left_out == 0 ? kExitDone : kExitFindings;
}

}  // namespace

int RunCabrilloProgram(int argc, const char* const* argv, ProgramStreams streams) {
  CabrilloOptions options;
  const ProgramDefinition definition = CabrilloDefinition(options);
  return RunProgram(definition, argc, argv, streams, [&](const ProgramArguments& arguments) {
    return Convert(options, arguments, streams.out, streams.messages);
  });
}

}  // namespace zelk

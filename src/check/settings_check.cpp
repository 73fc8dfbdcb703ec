#include "check/settings_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "check/check_table.h"
#include "check/finding_quote.h"
#include "check/printed.h"
#include "contest/rules.h"
#include "input/coordinates.h"
#include "input/layout_table.h"
#include "input/line_reader.h"
#include "input/text_scanner.h"
#include "input/tokens.h"
#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"
#include "settings/cabrillo_header.h"
#include "settings/header_config.h"
#include "settings/setting_table.h"

namespace zelk {

namespace {

// As zelk's command line reads a word: "/X:" and a value, upper-cased, of at least 4
// characters.
constexpr size_t kShortestOption = 4;
constexpr size_t kValueStart = 3;
// As zelk's configuration reader reads a line: the first 75 characters upper-cased, the key
// the second of six words.
constexpr size_t kUpperCasedLength = 75;
constexpr size_t kKeyWord = 2;
constexpr size_t kConfigWords = kKeyWord + kMostValueWords;
// A key this near to a known one, in edits, is taken for a slip of it.
constexpr size_t kNearKey = 2;

constexpr char kLogType = 'L';
constexpr char kOwnPosition = 'Q';

// Where a setting was given: a word of the command line, or a line of RORERO.CFG.
struct Source {
  std::string word;  // the command-line word, or the line as the file has it
  int32_t line = 0;  // 0 for the command line
};

// The findings about settings, as they are made: each knows its source.
class SettingFindings {
 public:
  SettingFindings(FindingSink& sink, std::string config_file)
      : sink_(sink), config_file_(std::move(config_file)) {}

  // A finding of `check` about `source`, quoting a configuration line with the caret under
  // `at` (a view into `upper`, its upper-cased text).
  void Add(Check check, const Source& source, const std::string& message,
           std::string_view upper = {}, std::string_view at = {}) {
    if (source.line == 0) {
      sink_.Add(NewFinding(check, 0, source.word + ": " + message));
      return;
    }
    Finding finding = NewFinding(check, source.line, message);
    finding.file = config_file_;
    PointAt(finding, upper, at);
    finding.quote = Quotable(source.word);
    sink_.Add(finding);
  }

 private:
  FindingSink& sink_;
  std::string config_file_;
};

// "43N23E", as an operator writes a position.
std::string PositionText(const RunSettings& settings) {
  return Printed("%g%c%g%c", std::fabs(settings.own_latitude),
                 settings.own_latitude < 0 ? 'S' : 'N', std::fabs(settings.own_longitude),
                 settings.own_longitude < 0 ? 'W' : 'E');
}

// What the readers' rows of kSettings give, followed as zelk follows them.
struct Given {
  std::optional<Source> position;  // of the last own position read
  std::optional<Source> log_type;  // of the last log type read
  CommandLineMarks marks;
};

// Reads an own position, telling of one that cannot be read; true when it was read.
bool ReadPosition(std::string_view value, const Source& source, const RunSettings& settings,
                  SettingFindings& findings, std::string_view upper = {},
                  std::string_view at = {}) {
  CoordinateParser coordinates;
  if (coordinates.Parse(value)) return true;
  findings.Add(Check::kBadOwnPosition, source,
               "the own position cannot be read (it needs degrees and a letter for both latitude "
               "and longitude); zelk uses " +
                   PositionText(settings),
               upper, at);
  return false;
}

bool GivesLogType(std::string_view value) {
  int64_t number;
  return TextScanner(value).ReadInteger(&number) && FitsInt16(number);
}

void ReadCommandLine(const std::vector<std::string>& words, const RunSettings& settings,
                     SettingFindings& findings, Given& given) {
  for (const std::string& word : words) {
    std::string upper = word;
    if (upper.size() < kShortestOption) continue;
    UpperCaseAscii(upper);
    if (upper[0] != '/' || upper[2] != ':') continue;
    const size_t row = FindSettingByLetter(upper[1]);
    if (row == kNoSetting) continue;
    given.marks.set(row);
    const std::string_view value = std::string_view(upper).substr(kValueStart);
    const Source source{word, 0};
    const char letter = kSettings[row].letter;
    if (letter == kOwnPosition && ReadPosition(value, source, settings, findings)) {
      given.position = source;
    }
    if (letter == kLogType && GivesLogType(value)) given.log_type = source;
  }
}

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known key that `key` most likely means, the first of equals; empty when none is near.
// zelk's keys come first, then the header tags that zelk-cabrillo reads.
std::string_view NearestKey(std::string_view key) {
  std::string_view nearest;
  size_t best = kNearKey + 1;
  auto consider = [&](std::string_view known) {
    const size_t distance = EditDistance(key, known);
    const bool prefix = key.starts_with(known) || known.starts_with(key);
    const size_t weight = prefix ? std::min(distance, kNearKey) : distance;
    if (weight < best) {
      best = weight;
      nearest = known;
    }
  };
  for (const Setting& setting : kSettings) consider(setting.key);
  for (const HeaderTag& tag : HeaderTags()) consider(tag.tag);
  return key.empty() ? std::string_view() : nearest;
}

std::string UnknownKeyMessage(std::string_view key) {
  const std::string_view nearest = NearestKey(key);
  std::string message = key.empty() ? "the line names no key; zelk ignores it"
                                    : std::string(key) + " is no key; zelk ignores the line";
  if (!nearest.empty()) return message + "; did you mean " + std::string(nearest) + "?";
  std::string keys;
  for (const Setting& setting : kSettings) {
    keys += keys.empty() ? "" : ", ";
    keys += setting.key;
  }
  return message + " (the keys are " + keys + ", and zelk-cabrillo's header tags)";
}

void ReadConfigFile(const std::string& path, const RunSettings& settings, SettingFindings& findings,
                    Given& given) {
  DosTextReader file;
  if (!file.Open(path)) return;
  LineReader reader(file);
  reader.set_line_number(1);
  while (!reader.at_end()) {
    reader.ReadLine();
    const std::string as_read(reader.line());
    std::string& line = reader.mutable_line();
    UpperCaseAscii(line, kUpperCasedLength);
    const std::string_view text(line.c_str());
    if (text.size() < 2 || text[0] != 'I' || text[1] != ' ') continue;
    const Tokens words = SplitTokens(text, kConfigWords);
    const Source source{as_read, reader.line_number()};
    const std::string_view key = words[kKeyWord];
    const size_t row = FindSettingByKey(key);
    if (row == kNoSetting && FindHeaderTag(key) != nullptr) continue;  // zelk-cabrillo's
    if (row == kNoSetting) {
      const std::string_view at = key.empty() ? text.substr(1, 1) : key;
      findings.Add(Check::kUnknownKey, source, UnknownKeyMessage(key), text, at);
      continue;
    }
    if (given.marks.test(row)) continue;
    std::string value;
    for (size_t i = 1; i <= kSettings[row].words; ++i) value += words[kKeyWord + i];
    const char letter = kSettings[row].letter;
    if (letter == kOwnPosition) {
      const std::string_view first = words[kKeyWord + 1];
      const std::string_view values =
          first.empty() ? key : text.substr(static_cast<size_t>(first.data() - text.data()));
      if (ReadPosition(value, source, settings, findings, text, values)) given.position = source;
    }
    if (letter == kLogType && GivesLogType(value)) given.log_type = source;
  }
}

void CheckPositionRange(const RunSettings& settings, const Given& given,
                        SettingFindings& findings) {
  const bool latitude = std::fabs(settings.own_latitude) > kLatitudeLimit;
  const bool longitude = std::fabs(settings.own_longitude) > kLongitudeLimit;
  if (!given.position || (!latitude && !longitude)) return;
  std::string message;
  if (latitude) {
    message += Printed("latitude %g%c is beyond 90 degrees", std::fabs(settings.own_latitude),
                       settings.own_latitude < 0 ? 'S' : 'N');
  }
  if (latitude && longitude) message += " and ";
  if (longitude) {
    message += Printed("longitude %g%c is beyond 180 degrees", std::fabs(settings.own_longitude),
                       settings.own_longitude < 0 ? 'W' : 'E');
  }
  message += "; zelk takes it";
  if (std::fabs(settings.own_latitude) > kArcticLatitude) {
    message += ", and the final score grows by a tenth for a station beyond 66 degrees";
  }
  findings.Add(Check::kOwnPositionRange, *given.position, message);
}

}  // namespace

void CheckSettings(const SettingSources& sources, const RunSettings& settings, FindingSink& sink) {
  const std::string config_file = ResolveDosPath(sources.config_file);
  SettingFindings findings(sink, config_file);
  Given given;
  ReadCommandLine(sources.command_line, settings, findings, given);
  ReadConfigFile(config_file, settings, findings, given);
  CabrilloHeader header;
  for (const HeaderConfigProblem& problem : ReadHeaderConfig(config_file, HeaderMarks(), header)) {
    Finding finding = NewFinding(Check::kHeaderValue, problem.line_number,
                                 std::string(problem.tag) + ": " + problem.why +
                                     "; zelk-cabrillo refuses it (zelk passes over the line)");
    finding.file = config_file;
    sink.Add(finding);
  }
  CheckPositionRange(settings, given, findings);
  const std::string unset_call = RunSettings{}.own_call;
  if (settings.own_call.empty() || EqualIgnoringAsciiCase(settings.own_call, unset_call)) {
    sink.Add(NewFinding(Check::kNoCall, 0,
                        "no own call: the sheet says " +
                            (settings.own_call.empty() ? std::string("nothing") : unset_call) +
                            "; give it with /c: or a line I CALL in RORERO.CFG"));
  }
  if (!IsLogType(settings.log_type)) {
    const std::string message =
        Printed("log type %d is not one of the layouts %s; zelk skips every line",
                settings.log_type, kLogTypeRange.chars);
    if (given.log_type) {
      findings.Add(Check::kLogTypeRange, *given.log_type, message);
    } else {
      sink.Add(NewFinding(Check::kLogTypeRange, 0, message));
    }
  }
}

}  // namespace zelk

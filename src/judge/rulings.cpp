#include "judge/rulings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "judge/position_text.h"
#include "judge/submission_text.h"
#include "judge/utc_minute.h"
#include "platform/ascii_case.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

// The largest offset a ruling may give: a year of minutes.
constexpr int64_t kLargestOffset = 366 * 24 * 60;

// The words of one line, without its comment.
std::vector<std::string_view> Words(std::string_view line) {
  const size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string Upper(std::string_view word) {
  std::string upper(word);
  UpperCaseAscii(upper);
  return upper;
}

bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

// A ruling's kind: its word, the words it takes after the word (a reject takes more: its
// reason), and how it is written, for the message of a line that does not have them.
struct RulingKind {
  std::string_view word;
  size_t words;
  std::string_view form;
};
constexpr std::array<RulingKind, 7> kRulingKinds = {{
    {"checklog", 1, "checklog CALL"},
    {"exclude", 1, "exclude CALL"},
    {"special", 1, "special CALL"},
    {"position", 2, "position CALL 47N19E"},
    {"offset", 2, "offset CALL MINUTES"},
    {"accept", 4, "accept CALL yyyy-mm-dd hh:mm CALLED"},
    {"reject", 5, "reject CALL yyyy-mm-dd hh:mm CALLED REASON"},
}};

const RulingKind* FindKind(std::string_view word) {
  for (const RulingKind& kind : kRulingKinds) {
    if (kind.word == word) return &kind;
  }
  return nullptr;
}

// Reads the rulings file line by line; each fault becomes one error of its line.
class RulingsParser {
 public:
  RulingsParser(const std::string& file, Rulings& rulings, std::vector<std::string>& errors)
      : file_(file), rulings_(rulings), errors_(errors) {}

  void Line(int32_t line, std::string_view text) {
    line_ = line;
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) return;
    const std::string word = Lower(words[0]);
    const RulingKind* kind = FindKind(word);
    if (kind == nullptr) {
      Error("unknown ruling " + Quoted(words[0]) +
            "; a ruling is checklog, exclude, special, position, offset, accept or reject");
      return;
    }
    const size_t given = words.size() - 1;
    if (kind->word == "reject" ? given < kind->words : given != kind->words) {
      Error(std::string(kind->word) + " takes " + std::string(kind->form));
      return;
    }
    if (HasControlByte(words[1])) {
      Error(Quoted(words[1]) + " is no call");
      return;
    }
    const std::string call = Upper(words[1]);
    if (kind->word == "checklog") {
      rulings_.checklog.emplace(call, line_);
    } else if (kind->word == "exclude") {
      rulings_.exclude.emplace(call, line_);
    } else if (kind->word == "special") {
      rulings_.special.emplace(call, line_);
    } else if (kind->word == "position") {
      PositionRuling(call, words[2]);
    } else if (kind->word == "offset") {
      OffsetRuling(call, words[2]);
    } else {
      QsoRulingLine(call, words, text);
    }
  }

  bool ok() const { return !failed_; }

 private:
  void Error(const std::string& message) {
    errors_.push_back(ShownText(file_) + ":" + std::to_string(line_) + ": error: " + message);
    failed_ = true;
  }

  void PositionRuling(const std::string& call, std::string_view word) {
    const std::optional<Position> position = ReadPositionText(word);
    if (!position) {
      Error(Quoted(word) + " is no position: whole degrees, N or S, then E or W, as 47N19E");
      return;
    }
    const auto [earlier, added] = rulings_.position.emplace(call, std::pair(*position, line_));
    if (!added && earlier->second.first != *position) {
      Error("contradicts line " + std::to_string(earlier->second.second) + ", which puts " + call +
            " at " + PositionText(earlier->second.first));
    }
  }

  void OffsetRuling(const std::string& call, std::string_view word) {
    std::string digits(word);
    const bool sign = !digits.empty() && (digits[0] == '-' || digits[0] == '+');
    const bool whole = digits.size() > (sign ? 1u : 0u) &&
                       std::all_of(digits.begin() + (sign ? 1 : 0), digits.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
    if (!whole || digits.size() > 12) {
      Error(Quoted(word) + " is no whole number of minutes");
      return;
    }
    const long long minutes = std::strtoll(digits.c_str(), nullptr, 10);
    if (minutes > kLargestOffset || minutes < -kLargestOffset) {
      Error("an offset of " + digits + " minutes is more than a year");
      return;
    }
    const auto value = static_cast<int32_t>(minutes);
    const auto [earlier, added] = rulings_.offset.emplace(call, std::pair(value, line_));
    if (!added && earlier->second.first != value) {
      Error("contradicts line " + std::to_string(earlier->second.second) + ", which gives " + call +
            " an offset of " + std::to_string(earlier->second.first) + " minutes");
    }
  }

  void QsoRulingLine(const std::string& call, const std::vector<std::string_view>& words,
                     std::string_view text) {
    const std::optional<int64_t> minute = ReadUtcDateAndClock(words[2], words[3]);
    if (!minute) {
      Error(Quoted(std::string(words[2]) + " " + std::string(words[3])) +
            " is no date and time: yyyy-mm-dd hh:mm");
      return;
    }
    if (HasControlByte(words[4])) {
      Error(Quoted(words[4]) + " is no call");
      return;
    }
    QsoRuling ruling;
    ruling.line = line_;
    ruling.call = call;
    ruling.minute = *minute;
    ruling.called = Upper(words[4]);
    ruling.accept = Lower(words[0]) == "accept";
    if (!ruling.accept) {
      // The reason is the rest of the line as written, blanks inside it kept.
      const size_t comment = text.find('#');
      if (comment != std::string_view::npos) text = text.substr(0, comment);
      std::string_view reason = text.substr(static_cast<size_t>(words[5].data() - text.data()));
      while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t')) {
        reason.remove_suffix(1);
      }
      if (HasControlByte(reason)) {
        Error("the reason " + Quoted(reason) + " holds a control character");
        return;
      }
      ruling.reason = std::string(reason);
    }
    const auto key = std::make_tuple(ruling.call, ruling.minute, ruling.called);
    const auto [earlier, added] = qso_lines_.emplace(key, rulings_.qsos.size());
    if (added) {
      rulings_.qsos.push_back(std::move(ruling));
      return;
    }
    const QsoRuling& first = rulings_.qsos[earlier->second];
    if (first.accept != ruling.accept) {
      Error("contradicts line " + std::to_string(first.line) + ", which " +
            (first.accept ? "accepts" : "rejects") + " that QSO");
    } else if (first.reason != ruling.reason) {
      Error("contradicts line " + std::to_string(first.line) +
            ", which rejects that QSO for another reason");
    }
  }

  const std::string& file_;
  Rulings& rulings_;
  std::vector<std::string>& errors_;
  std::map<std::tuple<std::string, int64_t, std::string>, size_t> qso_lines_;
  int32_t line_ = 0;
  bool failed_ = false;
};

// One error of the check against the logs, to be told in the order of the lines.
struct LineError {
  int32_t line;
  std::string message;
  friend bool operator<(const LineError& a, const LineError& b) {
    return std::tie(a.line, a.message) < std::tie(b.line, b.message);
  }
};

}  // namespace

bool ReadRulings(const std::string& file, std::string_view text, Rulings& rulings,
                 std::vector<std::string>& errors) {
  rulings.file = file;
  RulingsParser parser(file, rulings, errors);
  int32_t line = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view one = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    if (line < std::numeric_limits<int32_t>::max()) ++line;
    parser.Line(line, one);
  }
  return parser.ok();
}

bool CheckRulingsAgainstLogs(const Rulings& rulings, const std::vector<Submission>& logs,
                             std::vector<std::string>& errors) {
  std::unordered_map<std::string, size_t> sent;  // call -> its log
  for (size_t i = 0; i < logs.size(); ++i) sent.emplace(logs[i].call, i);

  // The calls of the rulings that may name a station without a log, and whether a log names
  // them; each QSO is looked at once.
  std::unordered_map<std::string, bool> named;
  for (const auto& [call, line] : rulings.special) named.emplace(call, false);
  for (const auto& [call, ruled] : rulings.position) named.emplace(call, false);
  for (auto it = named.begin(); it != named.end();) {
    it = sent.count(it->first) > 0 ? named.erase(it) : std::next(it);
  }
  size_t unnamed = named.size();
  for (const Submission& log : logs) {
    for (const LoggedQso& qso : log.qsos) {
      if (unnamed == 0) break;
      auto found = named.find(qso.call);
      if (found != named.end() && !found->second) {
        found->second = true;
        --unnamed;
      }
    }
  }

  std::vector<LineError> found_errors;
  auto need_log = [&](const std::map<std::string, int32_t>& ruled) {
    for (const auto& [call, line] : ruled) {
      if (sent.count(call) == 0) found_errors.push_back({line, call + " sent no log"});
    }
  };
  need_log(rulings.checklog);
  need_log(rulings.exclude);
  for (const auto& [call, ruled] : rulings.offset) {
    if (sent.count(call) == 0) found_errors.push_back({ruled.second, call + " sent no log"});
  }
  auto need_name = [&](const std::string& call, int32_t line) {
    auto found = named.find(call);
    if (found != named.end() && !found->second) {
      found_errors.push_back({line, call + " neither sent a log nor is named in one"});
    }
  };
  for (const auto& [call, line] : rulings.special) need_name(call, line);
  for (const auto& [call, ruled] : rulings.position) need_name(call, ruled.second);

  // QSO rulings: each log that they name is looked through once.
  std::map<size_t, std::vector<const QsoRuling*>> by_log;
  for (const QsoRuling& ruling : rulings.qsos) {
    auto log = sent.find(ruling.call);
    if (log == sent.end()) {
      found_errors.push_back({ruling.line, ruling.call + " sent no log"});
    } else {
      by_log[log->second].push_back(&ruling);
    }
  }
  for (const auto& [log, ruled] : by_log) {
    std::map<std::pair<int64_t, std::string_view>, bool> keys;
    for (const QsoRuling* ruling : ruled)
      keys.emplace(std::pair(ruling->minute, std::string_view(ruling->called)), false);
    for (const LoggedQso& qso : logs[log].qsos) {
      auto found = keys.find(std::pair(qso.minute, std::string_view(qso.call)));
      if (found != keys.end()) found->second = true;
    }
    for (const QsoRuling* ruling : ruled) {
      if (keys.at(std::pair(ruling->minute, std::string_view(ruling->called)))) continue;
      found_errors.push_back(
          {ruling->line, "no QSO of " + ruling->call + " with " + ruling->called + " at " +
                             UtcDateText(ruling->minute) + " " + UtcClockText(ruling->minute)});
    }
  }

  std::sort(found_errors.begin(), found_errors.end());
  for (const LineError& error : found_errors) {
    errors.push_back(ShownText(rulings.file) + ":" + std::to_string(error.line) +
                     ": error: " + ShownText(error.message));
  }
  return found_errors.empty();
}

}  // namespace zelk

#include "judge/cabrillo_submission_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "judge/position_text.h"
#include "judge/submission_text.h"
#include "judge/utc_minute.h"
#include "platform/ascii_case.h"
#include "platform/count_up.h"

namespace zelk {

namespace {

constexpr std::string_view kNoCallText = "WRITEURCALLHERE";
// A QSO: line's fields: frequency, mode, date, time, own call, sent exchange, call, received
// exchange, transmitter; an exchange is an optional RST, the serial and the position.
constexpr size_t kMostQsoFields = 13;
constexpr size_t kOwnCallField = 4;
// How many other sent positions a note names.
constexpr size_t kShownPositions = 10;

// A tag line: the tag (letters, digits and hyphens before the colon) and its value.
struct TagLine {
  std::string_view tag;
  std::string_view value;
};

std::optional<TagLine> SplitTag(std::string_view line) {
  line = Trimmed(line);
  size_t i = 0;
  while (i < line.size() && (AsciiUpper(line[i]) != AsciiLower(line[i]) ||
                             (line[i] >= '0' && line[i] <= '9') || line[i] == '-')) {
    ++i;
  }
  if (i == 0 || i == line.size() || line[i] != ':') return std::nullopt;
  return TagLine{line.substr(0, i), Trimmed(line.substr(i + 1))};
}

bool TagIs(const TagLine& line, std::string_view tag) {
  return line.tag.size() == tag.size() && StartsWithNoCase(line.tag, tag);
}

// `value` upper-cased with every run of blanks and tabs made one blank.
std::string CategoryText(std::string_view value) {
  std::string_view words[64];
  std::string text;
  const size_t count = SplitFields(value, words, 64);
  for (size_t i = 0; i < count && i < 64; ++i) {
    if (i > 0) text += ' ';
    text += UpperCased(words[i]);
  }
  return text;
}

bool IsNoCall(std::string_view call) {
  return call.empty() || (call.size() == kNoCallText.size() && StartsWithNoCase(call, kNoCallText));
}

// Reads "hhmm" or "hh:mm".
bool ReadClock(std::string_view time, int32_t& hours, int32_t& minutes) {
  std::string_view minutes_text;
  if (time.size() == 4) {
    minutes_text = time.substr(2);
  } else if (time.size() == 5 && time[2] == ':') {
    minutes_text = time.substr(3);
  } else {
    return false;
  }
  return ReadWholeNumber(time.substr(0, 2), hours) && ReadWholeNumber(minutes_text, minutes) &&
         hours >= 0 && minutes >= 0;
}

// Reads "yyyy-mm-dd" and the time.
std::optional<int64_t> CabrilloMinute(std::string_view date, std::string_view time) {
  int32_t year = 0, month = 0, day = 0, hours = 0, minutes = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  if (!ReadWholeNumber(date.substr(0, 4), year) || !ReadWholeNumber(date.substr(5, 2), month) ||
      !ReadWholeNumber(date.substr(8, 2), day) || year < 0 || month < 0 || day < 0 ||
      !ReadClock(time, hours, minutes)) {
    return std::nullopt;
  }
  return UtcMinute(year, month, day, hours, minutes);
}

// An exchange as a QSO: line gives it.
struct Exchange {
  int32_t serial = 0;
  Position position;
};

// Reads the exchange from fields[at]: the serial and the position, or an RST before them.
// Returns the field after it, or 0 when there is none that reads.
size_t ReadExchange(const std::string_view* fields, size_t count, size_t at, Exchange& exchange) {
  for (size_t rst = 0; rst <= 1; ++rst) {
    const size_t serial = at + rst;
    if (serial + 1 < count && ReadPosition(fields[serial + 1], exchange.position)) {
      if (!ReadWholeNumber(fields[serial], exchange.serial)) return 0;
      return serial + 2;
    }
  }
  return 0;
}

// How often a value was seen, and first on which line.
struct Tally {
  int32_t count = 0;
  int32_t first_line = 0;
};

// Values in the order they were first seen, each with its tally.
template <typename Value, typename Key>
class Tallies {
 public:
  // Counts `value`, seen on line `number`, under `key`.
  void Count(const Key& key, const Value& value, int32_t number) {
    const auto [at, added] = index_.try_emplace(key, values_.size());
    if (added) values_.push_back({value, Tally{0, number}});
    CountUp(values_[at->second].second.count);
  }
  bool empty() const { return values_.empty(); }
  // The values in the order they were first seen.
  const std::vector<std::pair<Value, Tally>>& values() const { return values_; }
  // The index of the value seen most often, the earliest on a tie. REQUIRES: !empty().
  size_t MostFrequent() const {
    size_t best = 0;
    for (size_t i = 1; i < values_.size(); ++i) {
      if (values_[i].second.count > values_[best].second.count) best = i;
    }
    return best;
  }

 private:
  std::vector<std::pair<Value, Tally>> values_;
  std::unordered_map<Key, size_t> index_;
};

int64_t PositionKey(const Position& position) {
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(position.latitude))
                                  << 32 |
                              static_cast<uint32_t>(position.longitude));
}

std::string LinesText(const Tally& tally) {
  return std::to_string(tally.count) + (tally.count == 1 ? " line" : " lines") + ", first line " +
         std::to_string(tally.first_line);
}

// The reading of one Cabrillo log.
class CabrilloReading {
 public:
  CabrilloReading(const std::string& file, SubmissionFormat format) {
    read_.submission.file = file;
    read_.submission.format = format;
  }

  SubmissionRead Read(std::string_view text);

 private:
  void ReadTagLine(const TagLine& line, int32_t number);
  void ReadQsoLine(std::string_view value, int32_t number);
  void Note(int32_t line, std::string_view text,
            std::optional<std::string_view> field = std::nullopt, std::string_view after = {}) {
    notes_.Add(line, text, field, after);
  }
  void CountOwnCall(std::string_view call, int32_t number);
  void ChooseCall();
  void ChoosePosition();

  SubmissionRead read_;
  SubmissionNotes notes_{read_.submission.notes};
  std::optional<std::string> callsign_;
  std::optional<std::string> category_;        // of the version's own tag
  std::optional<std::string> other_category_;  // of the other version's tag
  int32_t qso_lines_ = 0;
  // The own calls and sent positions of the QSO: lines that read.
  Tallies<std::string, std::string> own_calls_;
  Tallies<Position, int64_t> positions_;
  // The own call of the line before, upper-cased: most lines repeat it.
  std::string last_own_call_;
};

SubmissionRead CabrilloReading::Read(std::string_view text) {
  SubmissionLines lines(text);
  std::string_view line;
  bool first = true;
  bool ended = false;
  int32_t after_end = 0;
  while (lines.Next(line)) {
    const int32_t number = lines.number();
    if (ended) {
      if (after_end == 0 && !Trimmed(line).empty()) after_end = number;
      continue;
    }
    if (Trimmed(line).empty()) continue;
    if (first) {  // START-OF-LOG:, as ReadSubmission has found
      first = false;
      continue;
    }
    const std::optional<TagLine> tag = SplitTag(line);
    if (!tag) {
      Note(number, "not a Cabrillo line (no tag): passed over");
    } else if (TagIs(*tag, "END-OF-LOG")) {
      ended = true;
    } else {
      ReadTagLine(*tag, number);
    }
  }
  if (!ended) Note(0, "no END-OF-LOG: line: the file may be cut");
  if (after_end != 0) Note(after_end, "text after END-OF-LOG: not read");

  ChooseCall();
  if (read_.submission.call.empty()) {
    read_.reason = kNoCabrilloCall;
    return std::move(read_);
  }
  Submission& submission = read_.submission;
  if (category_) {
    submission.category = *category_;
  } else if (other_category_) {
    submission.category = *other_category_;
  }
  ChoosePosition();
  if (qso_lines_ == 0) Note(0, "no QSO: lines: a log of 0 QSOs");
  notes_.Finish();
  read_.ok = true;
  return std::move(read_);
}

void CabrilloReading::ReadTagLine(const TagLine& line, int32_t number) {
  const bool version3 = read_.submission.format == SubmissionFormat::kCabrillo3;
  if (TagIs(line, "QSO")) {
    ReadQsoLine(line.value, number);
  } else if (TagIs(line, "CALLSIGN")) {
    const std::string call = UpperCased(line.value);
    if (!callsign_) {
      callsign_ = call;
    } else if (call != *callsign_) {
      Note(number,
           "another CALLSIGN: " + Quoted(call) + ": the first, " + Quoted(*callsign_) + ", holds");
    }
  } else if (TagIs(line, "CLAIMED-SCORE")) {
    if (!ReadDecimal(line.value, read_.submission.claimed_score)) {
      Note(number, "the claimed score does not read: ", line.value);
    }
  } else if (TagIs(line, version3 ? "CATEGORY-OPERATOR" : "CATEGORY")) {
    if (!category_) category_ = CategoryText(line.value);
  } else if (TagIs(line, version3 ? "CATEGORY" : "CATEGORY-OPERATOR")) {
    if (!other_category_) other_category_ = CategoryText(line.value);
  }
}

void CabrilloReading::ReadQsoLine(std::string_view value, int32_t number) {
  CountUp(qso_lines_);
  std::string_view fields[kMostQsoFields];
  const size_t count = SplitFields(value, fields, kMostQsoFields);
  const size_t kept = std::min(count, kMostQsoFields);
  Exchange sent, received;
  const size_t call =
      kept > kOwnCallField + 1 ? ReadExchange(fields, kept, kOwnCallField + 1, sent) : 0;
  const size_t after =
      call != 0 && call < kept ? ReadExchange(fields, kept, call + 1, received) : 0;
  if (after == 0) {
    Note(number, "a QSO: line with fields missing or that do not read: no QSO");
    return;
  }
  if (count > after + 1) {
    Note(number, "a QSO: line with more fields than a QSO has: no QSO");
    return;
  }
  const std::optional<int64_t> minute = CabrilloMinute(fields[2], fields[3]);
  if (!minute) {
    Note(number, "the date or time does not read: ", Spanning(fields[2], fields[3]), ": no QSO");
    return;
  }
  double frequency = 0;
  if (!ReadDecimal(fields[0], frequency)) {
    Note(number, "the frequency does not read: ", fields[0], ": no QSO");
    return;
  }
  CountOwnCall(fields[kOwnCallField], number);
  positions_.Count(PositionKey(sent.position), sent.position, number);
  const int16_t band = BandOfKilohertz(frequency < 1000 ? frequency * 1000 : frequency);
  if (band == 0) {
    Note(number, "on no contest band: ", fields[0], ": no QSO");
    return;
  }
  LoggedQso qso;
  qso.line = number;
  qso.minute = *minute;
  qso.band = band;
  qso.call = UpperCased(fields[call]);
  qso.sent_serial = sent.serial;
  qso.received_serial = received.serial;
  qso.received = received.position;
  read_.submission.qsos.push_back(std::move(qso));
}

void CabrilloReading::CountOwnCall(std::string_view call, int32_t number) {
  if (call.size() != last_own_call_.size() || !StartsWithNoCase(call, last_own_call_)) {
    last_own_call_ = UpperCased(call);
  }
  if (!IsNoCall(last_own_call_)) own_calls_.Count(last_own_call_, last_own_call_, number);
}

void CabrilloReading::ChooseCall() {
  Submission& submission = read_.submission;
  const auto& calls = own_calls_.values();
  if (callsign_ && !IsNoCall(*callsign_)) {
    submission.call = *callsign_;
    for (const auto& [call, tally] : calls) {
      if (call == submission.call) continue;
      Note(tally.first_line, "the QSO: lines send as " + Quoted(call) + " (" + LinesText(tally) +
                                 "): CALLSIGN: " + Quoted(submission.call) + " holds");
    }
    return;
  }
  if (calls.empty()) return;
  const size_t best = own_calls_.MostFrequent();
  submission.call = calls[best].first;
  const std::string missing =
      callsign_ ? "CALLSIGN: " + Quoted(*callsign_) + " is no call" : "no CALLSIGN: line";
  Note(0, missing + ": the call is " + Quoted(submission.call) +
              ", the own call of the QSO: lines (" + LinesText(calls[best].second) + ")");
  for (size_t i = 0; i < calls.size(); ++i) {
    if (i == best) continue;
    Note(calls[i].second.first_line, "the QSO: lines also send as " + Quoted(calls[i].first) +
                                         " (" + LinesText(calls[i].second) + ")");
  }
}

void CabrilloReading::ChoosePosition() {
  if (positions_.empty()) return;
  const auto& positions = positions_.values();
  const size_t best = positions_.MostFrequent();
  read_.submission.position = positions[best].first;
  if (positions.size() == 1) return;
  std::string text = "the QSO: lines send other positions than " +
                     PositionText(positions[best].first) + " (" +
                     LinesText(positions[best].second) + "), which holds:";
  size_t shown = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (i == best) continue;
    if (shown == kShownPositions) {
      text += " and " + std::to_string(positions.size() - 1 - shown) + " more";
      break;
    }
    text += (shown == 0 ? " " : ", ") + PositionText(positions[i].first) + " (" +
            LinesText(positions[i].second) + ")";
    ++shown;
  }
  Note(positions[best].second.first_line, text);
}

}  // namespace

SubmissionRead ReadCabrilloSubmission(const std::string& file, std::string_view text,
                                      SubmissionFormat format) {
  return CabrilloReading(file, format).Read(text);
}

}  // namespace zelk

#include "import/cabrillo_reader.h"

#include <string>
#include <vector>

#include "import/position_sources.h"
#include "platform/ascii_case.h"

namespace zelk {

namespace {

constexpr std::string_view kQsoTag = "QSO";
constexpr std::string_view kUnclaimedQsoTag = "X-QSO";
constexpr char kUnclaimedReason[] = "not claimed, not converted";

std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string Joined(const std::vector<std::string_view>& words, size_t first, size_t end) {
  std::string text;
  for (size_t i = first; i < end && i < words.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

// The last whole number among words[first, end), or none.
const std::string_view* LastNumber(const std::vector<std::string_view>& words, size_t first,
                                   size_t end) {
  const std::string_view* number = nullptr;
  for (size_t i = first; i < end && i < words.size(); ++i) {
    if (AllDigits(words[i])) number = &words[i];
  }
  return number;
}

// "3512" kHz as "3.512" MHz, exactly, without going through a binary fraction.
std::string KilohertzAsMegahertz(std::string_view kilohertz) {
  std::string digits(kilohertz);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return digits.substr(0, digits.size() - 3) + "." + digits.substr(digits.size() - 3);
}

// "2026-03-15" as "20260315"; any other text as it is.
std::string AdifDate(std::string_view date) {
  if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
    std::string compact = std::string(date.substr(0, 4)) + std::string(date.substr(5, 2)) +
                          std::string(date.substr(8, 2));
    if (AllDigits(compact)) return compact;
  }
  return std::string(date);
}

SourceRecord RecordOfQsoLine(const std::vector<std::string_view>& words, int32_t line) {
  SourceRecord record;
  record.line = line;
  auto add = [&record](const char* name, std::string value) {
    record.fields.push_back({name, std::move(value)});
  };
  // A value changed into ADIF's form is kept as written too, for messages.
  auto add_changed = [&record, &add](const char* name, std::string value, std::string_view word) {
    if (value != word) record.as_written.push_back({name, std::string(word)});
    add(name, std::move(value));
  };
  if (words.size() > 0) {
    add_changed("FREQ",
                AllDigits(words[0]) ? KilohertzAsMegahertz(words[0]) : std::string(words[0]),
                words[0]);
  }
  if (words.size() > 1) add("MODE", std::string(words[1]));
  if (words.size() > 2) add_changed("QSO_DATE", AdifDate(words[2]), words[2]);
  if (words.size() > 3) add("TIME_ON", std::string(words[3]));
  if (words.size() > 4) add("STATION_CALLSIGN", std::string(words[4]));

  // words[4] is the own call; then the sent exchange, the call, the received exchange and
  // perhaps a transmitter number after the received position.
  size_t end = words.size();
  if (end >= 9 && (end - 5) % 2 == 0 && words[end - 1].size() == 1 && AllDigits(words[end - 1]) &&
      ParsePositionWord(words[end - 2])) {
    --end;
  }
  if (end <= 5) return record;
  size_t call = 5 + (end - 5) / 2;  // exchanges of equal length
  if ((end - 5) % 2 == 0) {
    // One exchange is short: the call follows the sent position, or else is the first
    // word that is no number.
    size_t first_position = end;
    for (size_t i = 5; i < end && first_position == end; ++i) {
      if (ParsePositionWord(words[i])) first_position = i;
    }
    if (first_position + 1 < end) {
      call = first_position + 1;
    } else {
      call = 5;
      while (call + 1 < end && AllDigits(words[call])) ++call;
    }
  }
  add("CALL", std::string(words[call]));
  add("STX_STRING", Joined(words, 5, call));
  add("SRX_STRING", Joined(words, call + 1, end));
  if (const std::string_view* serial = LastNumber(words, 5, call)) add("STX", std::string(*serial));
  if (const std::string_view* serial = LastNumber(words, call + 1, end)) {
    add("SRX", std::string(*serial));
  }
  return record;
}

}  // namespace

SourceLog ReadCabrillo(std::string_view text) {
  SourceLog log;
  log.format = LogFormat::kCabrillo;
  bool started = false;
  int32_t line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (line == 1 && row.substr(0, 3) == "\xEF\xBB\xBF") row.remove_prefix(3);

    size_t colon = row.find(':');
    if (colon == std::string_view::npos) continue;
    std::string tag(row.substr(0, colon));
    UpperCaseAscii(tag);
    if (tag.find_first_of(" \t") != std::string::npos) continue;
    std::string_view value = row.substr(colon + 1);
    if (!started) {
      started = tag == "START-OF-LOG";
      continue;
    }
    if (tag == "END-OF-LOG") break;
    if (tag == kQsoTag) {
      log.records.push_back(RecordOfQsoLine(SplitBlanks(value), line));
    } else if (tag == kUnclaimedQsoTag) {
      log.notes.push_back({line, RecordOfQsoLine(SplitBlanks(value), line),
                           std::string(kUnclaimedQsoTag), kUnclaimedReason});
    } else if (log.header.Find(tag) == nullptr) {
      size_t first = value.find_first_not_of(" \t");
      size_t last = value.find_last_not_of(" \t");
      std::string trimmed(first == std::string_view::npos ? std::string_view()
                                                          : value.substr(first, last - first + 1));
      log.header.fields.push_back({tag, trimmed});
    }
  }
  return log;
}

}  // namespace zelk

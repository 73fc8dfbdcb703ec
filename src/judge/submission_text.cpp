#include "judge/submission_text.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "contest/bands.h"
#include "platform/ascii_case.h"
#include "platform/count_up.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr char kEndOfText = '\x1a';  // Ctrl-Z, which ends an MS-DOS text
constexpr size_t kQuotedLength = 40;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Reads digits alone (no sign) that fit in 32 bits.
bool ReadDigits(std::string_view text, int32_t& value) {
  if (text.empty() || !AllDigits(text)) return false;
  int32_t read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

// Reads degrees and their letter: `positive` or `negative` (upper case; either case matches).
bool ReadDegrees(std::string_view text, std::string_view positive, char negative, int32_t& value) {
  if (text.size() < 2) return false;
  const char letter = AsciiUpper(text.back());
  int32_t degrees = 0;
  if (!ReadDigits(text.substr(0, text.size() - 1), degrees)) return false;
  if (letter == negative) {
    value = -degrees;
    return true;
  }
  if (positive.find(letter) == positive.npos) return false;
  value = degrees;
  return true;
}

// The kHz ranges of the contest's bands, both ends included.
struct KilohertzBand {
  int16_t metres;
  double low;
  double high;
};
constexpr KilohertzBand kKilohertzBands[] = {
    {160, 1800, 2000},  {80, 3500, 3800},   {40, 7000, 7300},
    {20, 14000, 14350}, {15, 21000, 21450}, {10, 28000, 29700},
};

}  // namespace

SubmissionLines::SubmissionLines(std::string_view text) : rest_(text) {
  if (rest_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    rest_.remove_prefix(kByteOrderMark.size());
  }
  const void* end = std::memchr(rest_.data(), kEndOfText, rest_.size());
  if (end != nullptr) rest_ = rest_.substr(0, static_cast<const char*>(end) - rest_.data());
}

bool SubmissionLines::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  const void* feed = std::memchr(rest_.data(), '\n', rest_.size());
  size_t length = rest_.size();
  ended_ = feed != nullptr;
  if (ended_) length = static_cast<size_t>(static_cast<const char*>(feed) - rest_.data());
  line = rest_.substr(0, length);
  rest_.remove_prefix(ended_ ? length + 1 : length);
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (number_ < std::numeric_limits<int32_t>::max()) ++number_;
  return true;
}

void SubmissionNotes::Add(int32_t line, std::string_view text,
                          std::optional<std::string_view> field, std::string_view after) {
  if (line == 0 || kept_ < kMostNotes) {
    if (line != 0) ++kept_;
    std::string note(text);
    if (field) note += Quoted(*field);
    note += after;
    notes_.push_back({line, std::move(note)});
    return;
  }
  if (left_out_ == 0) first_left_out_ = line;
  last_left_out_ = line;
  CountUp(left_out_);
}

void SubmissionNotes::Finish() {
  if (left_out_ == 0) return;
  notes_.push_back({0, std::to_string(left_out_) + " more notes, not listed one by one, on lines " +
                           std::to_string(first_left_out_) + " to " +
                           std::to_string(last_left_out_)});
  left_out_ = 0;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiUpper(text[i]) != AsciiUpper(prefix[i])) return false;
  }
  return true;
}

size_t SplitFields(std::string_view line, std::string_view* fields, size_t capacity) {
  size_t count = 0;
  size_t i = 0;
  while (count <= capacity) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (count < capacity) fields[count] = line.substr(start, i - start);
    ++count;
  }
  return count;
}

std::string Quoted(std::string_view field) {
  const bool cut = field.size() > kQuotedLength;
  std::string quoted = "\"";
  quoted += ShownText(field.substr(0, kQuotedLength));
  quoted += cut ? "...\"" : "\"";
  return quoted;
}

bool ReadWholeNumber(std::string_view text, int32_t& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!negative) return ReadDigits(text, value);
  text.remove_prefix(1);
  if (text.empty() || !AllDigits(text)) return false;
  // Read with its sign, so that the most negative number fits.
  int32_t read = 0;
  const char* start = text.data() - 1;
  const auto [end, error] = std::from_chars(start, text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

bool ReadDecimal(std::string_view text, double& value) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction =
      point == digits.npos ? std::string_view() : digits.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  if (!AllDigits(whole) || !AllDigits(fraction)) return false;
  // from_chars takes no "+"; the digits and point are read as they are.
  const char* start = text.front() == '+' ? text.data() + 1 : text.data();
  double read = 0;
  const auto [end, error] =
      std::from_chars(start, text.data() + text.size(), read, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

bool ReadPosition(std::string_view text, Position& position) {
  size_t split = 0;
  while (split < text.size() && IsDigit(text[split])) ++split;
  if (split == text.size()) return false;
  int32_t latitude = 0, longitude = 0;
  if (!ReadDegrees(text.substr(0, split + 1), "N", 'S', latitude) ||
      !ReadDegrees(text.substr(split + 1), "EO", 'W', longitude)) {
    return false;
  }
  position = {latitude, longitude};
  return true;
}

int16_t BandOfKilohertz(double kilohertz) {
  for (const KilohertzBand& band : kKilohertzBands) {
    if (kilohertz >= band.low && kilohertz <= band.high) return band.metres;
  }
  return 0;
}

int16_t BandOfListedMegahertz(double megahertz) {
  for (const ContestBand& band : kContestBands) {
    if (megahertz > band.scoring_low && megahertz < band.scoring_high) return band.metres;
  }
  return 0;
}

}  // namespace zelk

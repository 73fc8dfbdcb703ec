#include "input/coordinates.h"

#include <algorithm>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"
#include "platform/number_text.h"

namespace zelk {

namespace {

constexpr size_t kPositionLength = 12;
// Integers up to 2^24 are exact in single precision.
constexpr uint64_t kExactFloatInteger = uint64_t{1} << 24;

char PositionChar(char c) {
  return c == 'E' || c == 'e' ? 'O' : c;
}

// True for a character above "A" (every letter but the capital A, and more): after a digit,
// the scan sees a blank before it.
bool IsWordChar(char c) {
  return static_cast<signed char>(c) > 'A';
}

// A run of digits of the position text, as "%f" reads it.
struct DigitRun {
  const char* begin;
  const char* end;
  uint64_t value;  // exact, as the run has at most 12 digits

  float Number() const {
    if (value <= kExactFloatInteger) return static_cast<float>(value);
    float number = 0;
    ScanFloat(begin, end, &number);
    return number;
  }
};

}  // namespace

bool CoordinateParser::ParseCommonForm(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + std::min(text.size(), kPositionLength);
  auto digits = [&](DigitRun& run) {
    run.begin = p;
    run.value = 0;
    for (; p != end && IsDigit(*p); ++p)
      run.value = run.value * 10 + static_cast<unsigned>(*p - '0');
    run.end = p;
    return p != run.begin;
  };
  auto word = [&](char(&letters)[ShortWord::kCapacity], size_t& length) {
    length = 0;
    for (; p != end && IsWordChar(*p); ++p) {
      if (length == ShortWord::kCapacity) return false;
      letters[length++] = PositionChar(*p);
    }
    return length != 0;
  };
  DigitRun first, second;
  char first_letters[ShortWord::kCapacity], second_letters[ShortWord::kCapacity];
  size_t first_length, second_length;
  if (!digits(first) || !word(first_letters, first_length) || !digits(second) ||
      !word(second_letters, second_length) || p != end) {
    return false;
  }
  first_number = first.Number();
  first_word = std::string_view(first_letters, first_length);
  second_number = second.Number();
  second_word = std::string_view(second_letters, second_length);
  return true;
}

bool CoordinateParser::Parse(std::string_view text) {
  if (ParseCommonForm(text)) {
    Finish();
    return true;
  }
  // The first 12 characters with E and e read as O, and a blank before each digit that
  // follows a non-digit and before each character above "A" (every letter but the capital A)
  // that follows a digit.
  char spaced[2 * kPositionLength];
  size_t length = 0;
  const size_t count = std::min(text.size(), kPositionLength);
  bool after_digit = false;
  for (size_t i = 0; i < count; ++i) {
    const char c = PositionChar(text[i]);
    const bool digit = IsDigit(c);
    if (i > 0 && (digit ? !after_digit : after_digit && IsWordChar(c))) {
      spaced[length++] = ' ';
    }
    spaced[length++] = c;
    after_digit = digit;
  }

  TextScanner scan(std::string_view(spaced, length));
  std::string_view word;
  int fields = 0;
  if (scan.ReadFloat(&first_number)) {
    ++fields;
    if (scan.ReadWord(ShortWord::kCapacity, &word)) {
      first_word = word;
      ++fields;
      if (scan.ReadFloat(&second_number)) {
        ++fields;
        if (scan.ReadWord(ShortWord::kCapacity, &word)) {
          second_word = word;
          ++fields;
        }
      }
    }
  }

  Finish();
  return fields == 4;
}

void CoordinateParser::Finish() {
  written_first_ = first_number;
  written_second_ = second_number;
  if (first_word.Is('S')) first_number = -first_number;
  latitude = first_number;
  if (second_word.Is('W')) second_number = -second_number;
  longitude = second_number;
}

std::string CoordinateParser::CoordinateText() const {
  // A float has at most 39 digits before the point.
  char buffer[2 * kNumberTextCapacity + 2 * ShortWord::kCapacity];
  char* end = AppendFixed(buffer, static_cast<double>(written_first_), 1, 0);
  const std::string_view first = first_word.view(), second = second_word.view();
  end = std::copy(first.begin(), first.end(), end);
  end = AppendFixed(end, static_cast<double>(written_second_), 1, 0);
  end = std::copy(second.begin(), second.end(), end);
  for (char* c = buffer; c != end; ++c) *c = AsciiLower(*c);
  return std::string(buffer, end);
}

}  // namespace zelk

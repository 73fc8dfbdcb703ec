#include "input/coordinates.h"

#include <algorithm>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"
#include "platform/number_text.h"

namespace zelk {

namespace {

constexpr size_t kPositionLength = 12;
constexpr size_t kWordLength = 3;

// Writes `text` with a blank before each digit that follows a non-digit, and before each
// character above "A" (so every letter but the capital A) that follows a digit. Returns the
// length written. REQUIRES: `spaced` has room for twice the text.
size_t SpaceOut(std::string_view text, char* spaced) {
  size_t length = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i > 0) {
      bool after_digit = IsDigit(text[i - 1]);
      if ((IsDigit(c) && !after_digit) || (static_cast<signed char>(c) > 'A' && after_digit)) {
        spaced[length++] = ' ';
      }
    }
    spaced[length++] = c;
  }
  return length;
}

}  // namespace

bool CoordinateParser::Parse(std::string_view text) {
  char position[kPositionLength];
  const size_t length = std::min(text.size(), kPositionLength);
  for (size_t i = 0; i < length; ++i)
    position[i] = text[i] == 'E' || text[i] == 'e' ? 'O' : text[i];
  char spaced_text[2 * kPositionLength];
  std::string_view spaced(spaced_text, SpaceOut(std::string_view(position, length), spaced_text));

  TextScanner scan(spaced);
  std::string_view word;
  int fields = 0;
  if (scan.ReadFloat(&first_number)) {
    ++fields;
    if (scan.ReadWord(kWordLength, &word)) {
      first_word = word;
      ++fields;
      if (scan.ReadFloat(&second_number)) {
        ++fields;
        if (scan.ReadWord(kWordLength, &word)) {
          second_word = word;
          ++fields;
        }
      }
    }
  }

  // The coordinate text as printf writes "%1.0f%s%1.0f%s"; a float has at most 39 digits.
  char buffer[2 * kNumberTextCapacity + 2 * kWordLength];
  char* end = AppendFixed(buffer, static_cast<double>(first_number), 1, 0);
  end = std::copy(first_word.begin(), first_word.end(), end);
  end = AppendFixed(end, static_cast<double>(second_number), 1, 0);
  end = std::copy(second_word.begin(), second_word.end(), end);
  for (char* c = buffer; c != end; ++c) *c = AsciiLower(*c);
  coordinate_text.assign(buffer, end);

  if (first_word == "S") first_number = -first_number;
  latitude = first_number;
  if (second_word == "W") second_number = -second_number;
  longitude = second_number;
  return fields == 4;
}

}  // namespace zelk

#include "input/coordinates.h"

#include <algorithm>
#include <cstdio>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"

namespace zelk {

namespace {

constexpr size_t kPositionLength = 12;
constexpr size_t kWordLength = 3;
constexpr char kCoordinateFormat[] = "%1.0f%s%1.0f%s";

// The text with a blank before each digit that follows a non-digit, and before each
// character above "A" (so every letter but the capital A) that follows a digit.
std::string SpacedCopy(std::string_view text) {
  std::string spaced;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i > 0) {
      bool after_digit = IsDigit(text[i - 1]);
      if ((IsDigit(c) && !after_digit) || (static_cast<signed char>(c) > 'A' && after_digit)) {
        spaced.push_back(' ');
      }
    }
    spaced.push_back(c);
  }
  return spaced;
}

}  // namespace

bool CoordinateParser::Parse(std::string_view text) {
  std::string position(text.substr(0, std::min(text.size(), kPositionLength)));
  for (char& c : position) {
    if (c == 'E' || c == 'e') c = 'O';
  }
  std::string spaced = SpacedCopy(position);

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

  char buffer[128];
  std::snprintf(buffer, sizeof buffer, kCoordinateFormat, static_cast<double>(first_number),
                first_word.c_str(), static_cast<double>(second_number), second_word.c_str());
  coordinate_text = buffer;
  for (char& c : coordinate_text) c = AsciiLower(c);

  if (first_word == "S") first_number = -first_number;
  latitude = first_number;
  if (second_word == "W") second_number = -second_number;
  longitude = second_number;
  return fields == 4;
}

}  // namespace zelk

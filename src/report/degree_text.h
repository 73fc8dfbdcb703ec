#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/number_text.h"

namespace zelk {

namespace degree_text_internal {

// The numbers 0 to 999 as "%d" writes them: the digits, blanks after them, and their count.
struct DigitsAndCount {
  char digits[3];
  char count;
};
inline constexpr auto kDegreeDigits = [] {
  struct Table {
    DigitsAndCount entries[1000];
  } table{};
  for (int n = 0; n < 1000; ++n) {
    DigitsAndCount& entry = table.entries[n];
    const int count = n >= 100 ? 3 : n >= 10 ? 2 : 1;
    for (int i = 0; i < 3; ++i) entry.digits[i] = ' ';
    for (int i = count - 1, rest = n; i >= 0; --i, rest /= 10) {
      entry.digits[i] = static_cast<char>('0' + rest % 10);
    }
    entry.count = static_cast<char>(count);
  }
  return table;
}();

// The whole degrees from -999 to 999 as AppendDegrees writes them with these letters: at
// index 999 + degrees, the text and blanks after it, and the text's length.
template <char Positive, char Negative>
inline constexpr auto kWholeDegrees = [] {
  struct Table {
    char texts[1999][4];
    uint8_t lengths[1999];
  } table{};
  for (int degrees = -999; degrees <= 999; ++degrees) {
    char* text = table.texts[999 + degrees];
    const DigitsAndCount& digits = kDegreeDigits.entries[degrees < 0 ? -degrees : degrees];
    for (int i = 0; i < 3; ++i) text[i] = digits.digits[i];
    text[3] = ' ';
    text[static_cast<int>(digits.count)] = degrees < 0 ? Negative : Positive;
    table.lengths[999 + degrees] = static_cast<uint8_t>(digits.count + 1);
  }
  return table;
}();

}  // namespace degree_text_internal

// Whole degrees and a letter: `negative` with the value made positive when it is below 0,
// else `positive` ("n"/"s" for latitudes, "o"/"w" for longitudes). -12.7 gives 13s; a zero,
// also a negative zero, gives 0n. Appends to `out` and returns the end of what it wrote; up to
// two blanks after that end may be written too.
// REQUIRES: `out` has room for kNumberTextCapacity + 1 characters.
inline char* AppendDegrees(char* out, double value, char positive, char negative) {
  // The usual degrees, whole numbers from -999 to 999, without a branch on their sign or
  // length: the signs of a log's positions follow no pattern.
  const double magnitude = std::fabs(value);
  uint32_t whole = 0;
  if (IsSmallWhole(magnitude, 1000, &whole)) {
    const auto& entry = degree_text_internal::kDegreeDigits.entries[whole];
    std::memcpy(out, entry.digits, 3);
    out += entry.count;
    *out = value < 0 ? negative : positive;
    return out + 1;
  }
  char letter = positive;
  if (value < 0) {
    value = -value;
    letter = negative;
  }
  value += 0.0;  // a negative zero prints as 0, not -0
  out = AppendFixed(out, value, 1, 0);
  *out++ = letter;
  return out;
}

// AppendDegrees with the letters fixed, for the writers of many positions: whole degrees from
// -999 to 999 come ready, letter and all, from a table.
template <char Positive, char Negative>
char* AppendDegrees(char* out, double value);

std::string DegreeText(double value, char positive, char negative);

// Whole degrees from -999 to 999 have their place in the tables of AppendWholeDegrees at
// degrees + kWholeDegreesBias.
inline constexpr int32_t kWholeDegreesBias = 999;

// AppendDegrees of the whole degrees at `place`, from the table: four characters written, the
// end of the text returned. REQUIRES: place <= 2 * kWholeDegreesBias.
template <char Positive, char Negative>
inline char* AppendWholeDegrees(char* out, uint32_t place) {
  const auto& table = degree_text_internal::kWholeDegrees<Positive, Negative>;
  std::memcpy(out, table.texts[place], 4);
  return out + table.lengths[place];
}

template <char Positive, char Negative>
inline char* AppendDegrees(char* out, double value) {
  // Not NaN, and in the range of the table: no conversion below overflows.
  if (std::fabs(value) < 1000) {
    const auto whole = static_cast<int32_t>(value);
    if (static_cast<double>(whole) == value) {  // -0 too, which is 0 with the positive letter
      return AppendWholeDegrees<Positive, Negative>(
          out, static_cast<uint32_t>(whole + kWholeDegreesBias));
    }
  }
  return AppendDegrees(out, value, Positive, Negative);
}

inline std::string LatitudeText(double latitude) {
  return DegreeText(latitude, 'n', 's');
}
inline std::string LongitudeText(double longitude) {
  return DegreeText(longitude, 'o', 'w');
}

}  // namespace zelk

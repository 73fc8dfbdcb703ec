#pragma once

#include <cstdint>
#include <string>

#include "platform/number_text.h"

namespace zelk {

// Whole degrees and a letter: `negative` with the value made positive when it is below 0,
// else `positive` ("n"/"s" for latitudes, "o"/"w" for longitudes). -12.7 gives 13s; a zero,
// also a negative zero, gives 0n. Appends to `out` and returns the end of what it wrote.
// REQUIRES: `out` has room for kNumberTextCapacity + 1 characters.
inline char* AppendDegrees(char* out, double value, char positive, char negative) {
  char letter = positive;
  if (value < 0) {
    value = -value;
    letter = negative;
  }
  value += 0.0;  // a negative zero prints as 0, not -0
  uint32_t whole = 0;
  if (IsSmallWhole(value, 1000, &whole)) {
    // The usual degrees, 0 to 999, digit by digit.
    if (whole >= 100) {
      *out++ = static_cast<char>('0' + whole / 100);
      whole %= 100;
      *out++ = kDigitPairs[2 * whole];
      *out++ = kDigitPairs[2 * whole + 1];
    } else if (whole >= 10) {
      *out++ = kDigitPairs[2 * whole];
      *out++ = kDigitPairs[2 * whole + 1];
    } else {
      *out++ = static_cast<char>('0' + whole);
    }
  } else {
    out = AppendFixed(out, value, 1, 0);
  }
  *out++ = letter;
  return out;
}

std::string DegreeText(double value, char positive, char negative);

inline std::string LatitudeText(double latitude) {
  return DegreeText(latitude, 'n', 's');
}
inline std::string LongitudeText(double longitude) {
  return DegreeText(longitude, 'o', 'w');
}

}  // namespace zelk

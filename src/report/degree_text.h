#pragma once

#include <string>

#include "platform/number_text.h"

namespace zelk {

// Whole degrees and a letter: `negative` with the value made positive when it is below 0,
// else `positive` ("n"/"s" for latitudes, "o"/"w" for longitudes). -12.7 gives 13s; a zero,
// also a negative zero, gives 0n. Appends to `out` and returns the end of what it wrote.
// REQUIRES: `out` has room for kNumberTextCapacity + 1 characters.
char* AppendDegrees(char* out, double value, char positive, char negative);

std::string DegreeText(double value, char positive, char negative);

inline std::string LatitudeText(double latitude) {
  return DegreeText(latitude, 'n', 's');
}
inline std::string LongitudeText(double longitude) {
  return DegreeText(longitude, 'o', 'w');
}

}  // namespace zelk

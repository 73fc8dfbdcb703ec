#include "report/degree_text.h"

#include <cstdio>

namespace zelk {

std::string DegreeText(double value, char positive, char negative) {
  char letter = positive;
  if (value < 0) {
    value = -value;
    letter = negative;
  }
  value += 0.0;  // a negative zero prints as 0, not -0
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%1.0f%c", value, letter);
  return buffer;
}

}  // namespace zelk

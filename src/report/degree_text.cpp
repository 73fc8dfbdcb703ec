#include "report/degree_text.h"

namespace zelk {

char* AppendDegrees(char* out, double value, char positive, char negative) {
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

std::string DegreeText(double value, char positive, char negative) {
  char buffer[kNumberTextCapacity + 1];
  return std::string(buffer, AppendDegrees(buffer, value, positive, negative));
}

}  // namespace zelk

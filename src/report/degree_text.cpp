#include "report/degree_text.h"

namespace zelk {

std::string DegreeText(double value, char positive, char negative) {
  char buffer[kNumberTextCapacity + 1];
  return std::string(buffer, AppendDegrees(buffer, value, positive, negative));
}

}  // namespace zelk

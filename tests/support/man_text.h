#pragma once

#include <string>

namespace zelk::testing {

// A line of a manual page's source with groff's minus signs ("\-") as hyphens.
inline std::string WithHyphens(std::string text) {
  for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace zelk::testing

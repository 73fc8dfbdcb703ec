#include "support/generated_log.h"

#include <cstdio>

namespace zelk::testing {

std::string GeneratedLog(int lines) {
  static constexpr const char* kBands[] = {"1.8", "3.5", "7", "14", "21", "28"};
  std::string log;
  char line[128];
  for (int i = 0; i < lines; ++i) {
    int length = std::snprintf(
        line, sizeof line, "%s %02d-03-2001 %02d:%02d X%dAA 599 599 %03d %dN%dE\n", kBands[i % 6],
        1 + i % 28, i / 60 % 24, i % 60, i, 1 + i % 999, i % 90, i % 180);
    log.append(line, static_cast<size_t>(length));
  }
  return log;
}

}  // namespace zelk::testing

#include "input/line_check.h"

namespace zelk {

void JudgeLine(std::string& line, int log_type, LineCheckTarget target, LineVerdict& verdict) {
  JudgeLine(std::span<char>(line.data(), line.size()), log_type, target, verdict);
}

LineVerdict JudgeLine(std::string& line, int log_type, LineCheckTarget target) {
  LineVerdict verdict;
  JudgeLine(line, log_type, target, verdict);
  return verdict;
}

}  // namespace zelk

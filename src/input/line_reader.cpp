#include "input/line_reader.h"

#include "platform/count_up.h"

namespace zelk {

void LineReader::ReadLine() {
  line_.clear();
  while ((look_ahead_ == '\n' || look_ahead_ == '\r') && !at_end()) {
    if (look_ahead_ == '\n') CountUp(line_number_);
    look_ahead_ = file_.Get();
  }
  while (look_ahead_ != '\n' && look_ahead_ != '\r' && !at_end() && line_.size() < kMaxLineLength) {
    line_.push_back(static_cast<char>(look_ahead_));
    look_ahead_ = file_.Get();
  }
}

}  // namespace zelk

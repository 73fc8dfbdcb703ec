#include "input/line_reader.h"

#include <algorithm>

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
    // The rest of the line, as far as it is buffered, in one piece: up to the line feed (the
    // reader has dropped every CR) or to the longest line.
    std::string_view ahead = file_.buffered();
    ahead = ahead.substr(0, std::min(ahead.size(), kMaxLineLength - line_.size()));
    ahead = ahead.substr(0, std::min(ahead.size(), ahead.find('\n')));
    line_.append(ahead);
    file_.Skip(ahead.size());
    look_ahead_ = file_.Get();
  }
}

}  // namespace zelk

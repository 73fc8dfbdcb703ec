#include "input/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/count_up.h"

namespace zelk {

void LineReader::ReadLineFromFile() {
  int next = file_.Peek();
  for (; next == '\n' || next == '\r'; next = file_.Peek()) {
    if (next == '\n') CountUp(line_number_);
    file_.Skip(1);
  }
  // Mostly the line is buffered up to its line feed: one search, and the line stays where
  // it is.
  const std::string_view buffered = file_.buffered();
  const size_t span = std::min(buffered.size(), kMaxLineLength);
  if (const void* feed = span == 0 ? nullptr : std::memchr(buffered.data(), '\n', span)) {
    const auto length = static_cast<size_t>(static_cast<const char*>(feed) - buffered.data());
    text_ = file_.buffered_data();
    size_ = length;
    file_.Skip(length);
    at_end_ = false;
    return;
  }
  line_.clear();
  // The line in runs of buffered characters, each up to the line feed (the reader has dropped
  // every CR) or to the longest line.
  while (next != DosTextReader::kEnd && line_.size() < kMaxLineLength) {
    std::string_view ahead = file_.buffered();
    ahead = ahead.substr(0, std::min(ahead.size(), kMaxLineLength - line_.size()));
    const size_t length = std::min(ahead.size(), ahead.find('\n'));
    line_.append(ahead.data(), length);
    file_.Skip(length);
    next = file_.Peek();
    if (next == '\n') break;
  }
  at_end_ = next == DosTextReader::kEnd;
  text_ = line_.data();
  size_ = line_.size();
}

}  // namespace zelk

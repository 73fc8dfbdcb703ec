#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zelk {

// Where a report writes its text, with "\n" line ends; the output decides how lines end on
// its medium. Append returns false once the output has failed, and stays false: a writer
// may go on appending and ask at the end.
//
// A writer of many short lines may also build each line in place: BeginLine gives room for
// kLineRoom characters, the writer puts the line's characters there (no line end), and
// EndLine(end) ends the line where they end. An output with a buffer of its own hands out
// room in that buffer and adds its line end there, without a copy; any other output gets the
// line through AppendLine.
class TextOutput {
 public:
  static constexpr size_t kLineRoom = 4096;

  TextOutput() = default;
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  virtual ~TextOutput() = default;

  virtual bool Append(std::string_view text) = 0;
  // Appends `line` and a line end. REQUIRES: `line` holds no "\n".
  virtual bool AppendLine(std::string_view line);

  // Formats as snprintf does, then appends the text.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Room for one line of up to kLineRoom characters, to be ended by EndLine with no other call
  // on this output in between.
  char* BeginLine() {
    if (static_cast<size_t>(room_end_ - room_) < kLineRoom + kMaxLineEnd) MakeLineRoom();
    return room_;
  }
  // Ends the line begun by the last BeginLine, whose characters run up to `end`.
  // REQUIRES: no other call on this output since that BeginLine; the line holds no "\n".
  void EndLine(char* end) {
    if (scratch_ != nullptr) {
      EndScratchLine(end);
      return;
    }
    std::memcpy(end, line_end_, kMaxLineEnd);
    room_ = end + line_end_size_;
  }

 protected:
  static constexpr size_t kMaxLineEnd = 2;

  // Lines built in place go to [room_, room_end_), a buffer of the output's own, each ended
  // by the first `line_end_size_` characters of `line_end_`. Outputs without a buffer leave
  // both null.
  char* room_ = nullptr;
  char* room_end_ = nullptr;
  char line_end_[kMaxLineEnd] = {'\n', '\n'};
  size_t line_end_size_ = 1;

  // Makes [room_, room_end_) hold at least kLineRoom + kMaxLineEnd characters. An output with
  // a buffer of its own writes out what the buffer holds (after a failed write it may drop
  // it) and never calls this default, which points the room to a scratch line that EndLine
  // hands to AppendLine.
  virtual void MakeLineRoom();

 private:
  void EndScratchLine(char* end);

  std::unique_ptr<char[]> scratch_;
};

// Text kept in memory, for tests and for callers that want the text itself.
class StringOutput final : public TextOutput {
 public:
  bool Append(std::string_view text) override {
    text_.append(text);
    return true;
  }
  bool AppendLine(std::string_view line) override {
    text_.append(line);
    text_.push_back('\n');
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace zelk

#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bytes/byte_maps.h"
#include "platform/count_up.h"
#include "platform/dos_text_file.h"

namespace zelk {

// Longest line that the reader hands on; the rest of a longer line comes as the next line.
inline constexpr size_t kMaxLineLength = 230;

// Reads a text file line by line, looking one character ahead. Line feeds are counted in
// the line number; empty lines are skipped (but counted); a line of more than 230 characters
// is cut, its rest read as the next line under the same number.
class LineReader {
 public:
  // Looks at the first character of `file`.
  explicit LineReader(DosTextReader& file)
      : file_(file), at_end_(file.Peek() == DosTextReader::kEnd) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the next line. At the end of the file the line may be empty.
  void ReadLine() {
    // Mostly the line feed of the line before comes next, then a line that is buffered up to
    // its own line feed: it is taken where it lies, with no look at the file.
    const std::string_view buffered = file_.buffered();
    if (buffered.size() >= 2 && buffered[0] == '\n' && buffered[1] != '\n' && buffered[1] != '\r') {
      // A line of up to 63 characters, as log lines mostly are, ends within the next 64
      // buffered characters: their line feeds as one bit map, with no branch on its length.
      if (buffered.size() > bytes::kMatchMapLength) {
        if (const uint64_t feeds = bytes::MatchBits64(buffered.data() + 1, '\n'); feeds != 0) {
          TakeBufferedLine(static_cast<size_t>(std::countr_zero(feeds)));
          return;
        }
      }
      const size_t span = std::min(buffered.size() - 1, kMaxLineLength);
      if (const char* feed = file_.FindBuffered('\n', 1, span)) {
        TakeBufferedLine(static_cast<size_t>(feed - buffered.data() - 1));
        return;
      }
    }
    ReadLineFromFile();
  }

  // True when no character follows the line read last (or, before the first, the file is empty).
  bool at_end() const { return at_end_; }
  // The line as a C string would see it: it ends at the first NUL byte, if any.
  std::string_view line() const {
    const std::string_view whole(text_, size_);
    return whole.substr(0, whole.find('\0'));
  }
  // Every character of the line, NUL bytes too, for in-place changes such as upper-casing.
  // Mostly they lie in the file's buffer, uncopied; they stay until the next ReadLine().
  std::span<char> text() { return {text_, size_}; }
  // The line as a string for in-place changes, such as upper-casing.
  std::string& mutable_line() {
    if (text_ != line_.data()) line_.assign(text_, size_);
    text_ = line_.data();
    return line_;
  }
  int32_t line_number() const { return line_number_; }
  void set_line_number(int32_t number) { line_number_ = number; }

 private:
  // Takes the line feed that comes next and the `length` characters after it, which the file
  // holds buffered up to their own line feed, as the line.
  void TakeBufferedLine(size_t length) {
    CountUp(line_number_);
    file_.Skip(1);
    text_ = file_.buffered_data();
    size_ = length;
    file_.Skip(length);
    at_end_ = false;
  }

  // ReadLine for every other case: empty lines and CRs to skip, a line that the buffer does
  // not hold whole, the end of the file.
  void ReadLineFromFile();

  DosTextReader& file_;
  bool at_end_;
  std::string line_;
  char* text_ = line_.data();  // the line: in the file's buffer, or line_'s characters
  size_t size_ = 0;
  int32_t line_number_ = 1;
};

}  // namespace zelk

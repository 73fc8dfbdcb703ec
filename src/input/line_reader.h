#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

  // Reads the next line into line(). At the end of the file the line may be empty.
  void ReadLine();

  // True when no character follows the line read last (or, before the first, the file is empty).
  bool at_end() const { return at_end_; }
  // The line as a C string would see it: it ends at the first NUL byte, if any.
  std::string_view line() const { return std::string_view(line_.c_str()); }
  // The line for in-place changes, such as upper-casing.
  std::string& mutable_line() { return line_; }
  int32_t line_number() const { return line_number_; }
  void set_line_number(int32_t number) { line_number_ = number; }

 private:
  DosTextReader& file_;
  bool at_end_;
  std::string line_;
  int32_t line_number_ = 1;
};

}  // namespace zelk

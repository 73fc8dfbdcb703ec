#pragma once

#include <cstdint>
#include <string_view>

namespace zelk {

// Reads numbers and words from text the way the C library's scanf reads "%d", "%f" and
// "%s", one after the other: each read skips white space first and stops at the first character
// that does not belong to the number. Numbers are decimal only: an optional sign and digits, and
// for "%f" also a decimal point with digits and an exponent (e, optional sign, digits). INF, NAN
// and hexadecimal forms are not numbers.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  // "%d": false, consuming nothing but white space, when no integer starts here. The value
  // saturates far outside 32 bits, so a caller can tell that it does not fit.
  bool ReadInteger(int64_t* value);
  // "%f": single precision; a number too large for it becomes infinite.
  bool ReadFloat(float* value);
  // "%Ns" with N = `max_length`: a word of non-blank characters.
  bool ReadWord(size_t max_length, std::string_view* word);

  std::string_view rest() const { return text_.substr(pos_); }

 private:
  void SkipSpace();

  std::string_view text_;
  size_t pos_ = 0;
};

// C's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
// Blank, or one of the five characters from tab (9) to carriage return (13): one bit test of a
// 64-bit mask for the characters below 64, false for all others.
inline constexpr uint64_t kCSpaceMask = (uint64_t{1} << ' ') | (uint64_t{1} << '\t') |
                                        (uint64_t{1} << '\n') | (uint64_t{1} << '\v') |
                                        (uint64_t{1} << '\f') | (uint64_t{1} << '\r');
inline bool IsCSpace(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 64 && ((kCSpaceMask >> code) & 1) != 0;
}
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool FitsInt16(int64_t value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

}  // namespace zelk

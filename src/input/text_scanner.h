#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace zelk {

// Character classes of the scanners, one table lookup per character.
inline constexpr uint8_t kSpaceClass = 1;  // C's white space: blank, tab, LF, VT, FF, CR
inline constexpr uint8_t kDigitClass = 2;  // 0 to 9
inline constexpr std::array<uint8_t, 256> kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[static_cast<size_t>(c)] = kSpaceClass;
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<size_t>(c)] = kDigitClass;
  return classes;
}();

inline bool IsCSpace(char c) {
  return (kCharClasses[static_cast<unsigned char>(c)] & kSpaceClass) != 0;
}
inline bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') <= 9;
}

inline bool FitsInt16(int64_t value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

// "%d" at `first` itself, no white space skipped: an optional sign and decimal digits, the
// value saturating far outside 32 bits so that a caller can tell that it does not fit. Returns
// the end of the number, or nullptr (leaving `value`) when no integer starts at `first`.
inline const char* ScanInteger(const char* first, const char* last, int64_t* value) {
  constexpr int64_t kSaturation = int64_t{1} << 40;
  const char* p = first;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == last || !IsDigit(*p)) return nullptr;
  int64_t magnitude = 0;
  for (; p != last && IsDigit(*p); ++p) {
    magnitude = std::min(kSaturation, magnitude * 10 + (*p - '0'));
  }
  *value = negative ? -magnitude : magnitude;
  return p;
}

// "%f" at `first` itself in single precision, rounded as strtof rounds: an optional sign,
// digits with an optional decimal point (at least one digit) and an optional exponent (e,
// optional sign, digits). A number too large becomes infinite. Returns the end of the number,
// or nullptr (leaving `value`) when none starts at `first`.
const char* ScanFloat(const char* first, const char* last, float* value);

// Reads numbers and words from text the way the C library's scanf reads "%d", "%f" and
// "%s", one after the other: each read skips white space first and stops at the first character
// that does not belong to the number. Numbers are decimal only: an optional sign and digits, and
// for "%f" also a decimal point with digits and an exponent (e, optional sign, digits). INF, NAN
// and hexadecimal forms are not numbers.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text)
      : pos_(text.data()), end_(text.data() + text.size()) {}

  // "%d": false, consuming nothing but white space, when no integer starts here. The value
  // saturates far outside 32 bits, so a caller can tell that it does not fit.
  bool ReadInteger(int64_t* value) { return Take(ScanInteger(SkipSpace(), end_, value)); }
  // "%f": single precision; a number too large for it becomes infinite.
  bool ReadFloat(float* value) { return Take(ScanFloat(SkipSpace(), end_, value)); }
  // "%Ns" with N = `max_length`: a word of non-blank characters.
  bool ReadWord(size_t max_length, std::string_view* word);

  std::string_view rest() const { return std::string_view(pos_, static_cast<size_t>(end_ - pos_)); }

 private:
  const char* SkipSpace() {
    while (pos_ != end_ && IsCSpace(*pos_)) ++pos_;
    return pos_;
  }
  bool Take(const char* end) {
    if (end == nullptr) return false;
    pos_ = end;
    return true;
  }

  const char* pos_;
  const char* end_;
};

}  // namespace zelk

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "bytes/digits.h"
#include "bytes/loads.h"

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
// The value of a decimal digit, and above 9 for any other character.
inline unsigned DigitValue(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

inline bool FitsInt16(int64_t value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

// The whole of `text` when it is four to seven digits, as a serial is from the thousandth QSO
// on: its number, as "%f" reads it (exactly, as it is below 2^24). Read as one word, with no
// step for each digit. False, leaving `value`, for any other text.
inline bool ScanShortDigits(std::string_view text, uint32_t* value) {
  constexpr size_t kLeast = 4, kMost = 7;
  const size_t size = text.size();
  if (size < kLeast || size > kMost) return false;
  const uint64_t word = bytes::LoadFourToEight(text.data(), size);
  const uint64_t text_bytes = ~uint64_t{0} >> (8 * (8 - size));
  if ((bytes::DigitBytes(word) & text_bytes) != (bytes::kHighBits & text_bytes)) return false;
  *value = bytes::DigitsValue(word, size);
  return true;
}

// The four characters at `text` when they are digits, as a serial is from the thousandth QSO
// on: their number, as "%f" reads a text of them. Read as one word; false, leaving `value`, when
// any of them is no digit.
inline bool ScanFourDigits(const char* text, uint32_t* value) {
  const uint32_t word = bytes::LoadLittle32(text);
  if (!bytes::AreFourDigits(word)) return false;
  *value = bytes::FourDigitsValue(word);
  return true;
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

// The value that strtof gives for the decimal number [first, last), which ScanFloat has matched.
float DecimalValue(const char* first, const char* last);

// Powers of ten up to 10^10, each exact in single precision.
inline constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                              1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The whole of `text` as "%f" reads it when it is short and plain, as serials and frequencies
// mostly are: at most 8 characters, digits (at least one) and at most one decimal point, the
// digits as an integer within 2^24. False, leaving `value`, for any other text.
inline bool ScanShortDecimal(std::string_view text, float* value) {
  if (text.size() > 8) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  uint32_t mantissa = 0;
  unsigned digit;
  for (; p != end && (digit = DigitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + digit;
  size_t digits = static_cast<size_t>(p - text.data());
  size_t decimals = 0;
  if (p != end) {
    if (*p != '.') return false;
    const char* const fraction = ++p;
    for (; p != end && (digit = DigitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + digit;
    if (p != end) return false;
    decimals = static_cast<size_t>(end - fraction);
    digits += decimals;
  }
  if (digits == 0 || mantissa > (uint32_t{1} << 24)) return false;
  // As in ScanFloat: the integer and the power of ten are exact, and one division rounds.
  *value = static_cast<float>(mantissa) / kFloatPowersOfTen[decimals];
  return true;
}

// Integers below 2^53 and powers of ten up to 10^22 are exact in double precision.
inline constexpr uint64_t kDoubleMantissa = uint64_t{1} << 53;
inline constexpr double kDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether a double lies exactly halfway between two floats. A decimal number whose quotient
// rounded to a double is not such a value rounds to single precision through the double just as
// it does straight. REQUIRES: `value` lies in the range of normal floats.
inline bool HalfwayBetweenFloats(double value) {
  constexpr uint64_t kDroppedBits = (uint64_t{1} << 29) - 1;  // of 53 against 24 bits
  constexpr uint64_t kHalfway = uint64_t{1} << 28;
  return (std::bit_cast<uint64_t>(value) & kDroppedBits) == kHalfway;
}

// "%f" at `first` itself in single precision, rounded as strtof rounds: an optional sign,
// digits with an optional decimal point (at least one digit) and an optional exponent (e,
// optional sign, digits). A number too large becomes infinite. Returns the end of the number,
// or nullptr (leaving `value`) when none starts at `first`.
inline const char* ScanFloat(const char* first, const char* last, float* value) {
  // Integers up to 2^24 and powers of ten up to 10^10 are exact in single precision, and any
  // 19 decimal digits fit in 64 bits.
  constexpr uint64_t kFastMantissa = uint64_t{1} << 24;
  constexpr size_t kFastDecimals = std::size(kFloatPowersOfTen) - 1;
  constexpr size_t kExactDigits = 19;
  const char* p = first;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The digits as one integer, exact while there are at most 19 of them, and the count of
  // those after the point.
  uint64_t mantissa = 0;
  const char* const whole = p;
  for (unsigned digit; p != last && (digit = DigitValue(*p)) <= 9; ++p) {
    mantissa = mantissa * 10 + digit;
  }
  size_t digits = static_cast<size_t>(p - whole);
  size_t decimals = 0;
  if (p != last && *p == '.') {
    const char* const fraction = ++p;
    for (unsigned digit; p != last && (digit = DigitValue(*p)) <= 9; ++p) {
      mantissa = mantissa * 10 + digit;
    }
    decimals = static_cast<size_t>(p - fraction);
    digits += decimals;
  }
  if (digits == 0) return nullptr;
  bool has_exponent = false;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && IsDigit(*e)) {
      has_exponent = true;
      for (p = e; p != last && IsDigit(*p); ++p) {
      }
    }
  }
  if (!has_exponent && digits <= kExactDigits && mantissa <= kFastMantissa &&
      decimals <= kFastDecimals) {
    // Both the integer and the power of ten are exact in single precision, and one division
    // rounds correctly: the value strtof gives. A short number such as 3.5 or 14.005 takes
    // this way.
    const float number = static_cast<float>(mantissa) / kFloatPowersOfTen[decimals];
    *value = negative ? -number : number;
  } else if (!has_exponent && digits <= kExactDigits && mantissa < kDoubleMantissa &&
             decimals < std::size(kDoublePowersOfTen) &&
             !HalfwayBetweenFloats(static_cast<double>(mantissa) / kDoublePowersOfTen[decimals])) {
    // A longer number such as 3.5023371: one division in double precision rounds correctly
    // (the quotient is 0 or at least 10^-22, a normal float), and rounding that to single
    // precision gives strtof's value, as the double lies on no halfway point between floats.
    const auto number =
        static_cast<float>(static_cast<double>(mantissa) / kDoublePowersOfTen[decimals]);
    *value = negative ? -number : number;
  } else {
    *value = DecimalValue(first, p);
  }
  return p;
}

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

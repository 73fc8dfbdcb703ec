#include "input/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zelk {

namespace {
// Integers up to 2^24 and powers of ten up to 10^10 are exact in single precision.
constexpr uint64_t kFastMantissa = uint64_t{1} << 24;
constexpr size_t kFastDecimals = 10;
// Any 19 decimal digits fit in 64 bits.
constexpr size_t kExactDigits = 19;

// The value of a decimal digit, and above 9 for any other character.
unsigned DigitValue(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}
constexpr float kFloatPowersOfTen[kFastDecimals + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
// The value of the decimal number [first, last) as strtof gives it, for the numbers that
// have no exact short way.
[[gnu::noinline]] float SlowFloat(const char* first, const char* last) {
  // std::from_chars rounds correctly, as strtof does, but takes no "+" and leaves the value
  // alone where strtof gives an infinity or a zero; there strtof reads the matched text, a
  // plain decimal number that it reads the same in every locale this program runs in (it
  // never changes the C locale).
  float number = 0;
  auto result = std::from_chars(*first == '+' ? first + 1 : first, last, number);
  if (result.ec != std::errc{} || result.ptr != last) {
    number = std::strtof(std::string(first, last).c_str(), nullptr);
  }
  return number;
}

}  // namespace

const char* ScanFloat(const char* first, const char* last, float* value) {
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
  } else {
    *value = SlowFloat(first, p);
  }
  return p;
}

bool TextScanner::ReadWord(size_t max_length, std::string_view* word) {
  const char* const first = SkipSpace();
  const char* const limit = first + std::min(max_length, static_cast<size_t>(end_ - first));
  const char* last = first;
  while (last != limit && !IsCSpace(*last)) ++last;
  if (last == first) return false;
  *word = std::string_view(first, static_cast<size_t>(last - first));
  pos_ = last;
  return true;
}

}  // namespace zelk

#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zelk {

namespace {

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000};
constexpr int kFastPrecision = 3;
// Below this magnitude (below 2^52) every double is its 53-bit mantissa times a negative power
// of two, and the mantissa times 10^3 fits in 63 bits, so the fast path is exact.
constexpr double kFastLimit = 1e15;
static_assert(kFastLimit < 4503599627370496.0);  // 2^52

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` in decimal so that it ends just before `end`; returns its first character.
char* WriteDigitsBackwards(char* end, uint64_t value) {
  while (value >= 100) {
    const char* pair = kDigitPairs + 2 * (value % 100);
    value /= 100;
    *--end = pair[1];
    *--end = pair[0];
  }
  if (value >= 10) {
    const char* pair = kDigitPairs + 2 * value;
    *--end = pair[1];
    *--end = pair[0];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// `magnitude` * 10^precision rounded to an integer, halfway cases to even.
// REQUIRES: 0 <= magnitude < kFastLimit, 0 <= precision <= kFastPrecision.
uint64_t ScaledAndRounded(double magnitude, int precision) {
  uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  int biased_exponent = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;  // magnitude = mantissa * 2^exponent
  if (biased_exponent != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased_exponent - 1075;
  }
  uint64_t scaled = mantissa * kPowersOfTen[precision];  // below 2^63
  int shift = -exponent;
  if (shift >= 64) return 0;  // below 2^63 / 2^64: less than a half
  uint64_t quotient = scaled >> shift;
  uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// The count of decimal digits of `value`.
size_t DigitCount(uint64_t value) {
  size_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// Writes the padding and sign of a number `length` characters long, as printf pads to
// `width`; returns where the number's characters go.
char* PadBefore(char* out, bool negative, size_t length, int width, bool zero_pad) {
  size_t used = length + (negative ? 1 : 0);
  size_t padding = static_cast<size_t>(width) > used ? static_cast<size_t>(width) - used : 0;
  if (!zero_pad) {
    for (size_t i = 0; i < padding; ++i) *out++ = ' ';
  }
  if (negative) *out++ = '-';
  if (zero_pad) {
    for (size_t i = 0; i < padding; ++i) *out++ = '0';
  }
  return out;
}

// Writes sign and `digits` into `out`, padded to `width` as printf pads.
char* Pad(char* out, bool negative, const char* digits, size_t length, int width, bool zero_pad) {
  out = PadBefore(out, negative, length, width, zero_pad);
  for (size_t i = 0; i < length; ++i) *out++ = digits[i];
  return out;
}

}  // namespace

char* AppendInteger(char* out, int value, int width, bool zero_pad) {
  bool negative = value < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value))
                                : static_cast<uint64_t>(value);
  // The digits go straight to their place, written from the right.
  const size_t length = DigitCount(magnitude);
  char* end = PadBefore(out, negative, length, width, zero_pad) + length;
  WriteDigitsBackwards(end, magnitude);
  return end;
}

char* AppendFixed(char* out, double value, int width, int precision, bool zero_pad) {
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (std::isnan(magnitude) || std::isinf(magnitude)) {
    return Pad(out, negative, std::isnan(magnitude) ? "nan" : "inf", 3, width, false);
  }
  char digits[kNumberTextCapacity];
  if (precision <= kFastPrecision && magnitude < kFastLimit) {
    // A whole number (serials, points, degrees) needs no rounding.
    const auto whole = static_cast<uint64_t>(magnitude);
    uint64_t scaled = static_cast<double>(whole) == magnitude
                          ? whole * kPowersOfTen[precision]
                          : ScaledAndRounded(magnitude, precision);
    // The digits go straight to their place, written from the right; the decimals one by one,
    // each step a division by the constant 10.
    const auto decimals = static_cast<size_t>(precision);
    // At least one digit before the point: 0.5 has as many digits in all as 5.
    const size_t all_digits = std::max(DigitCount(scaled), decimals + 1);
    const size_t length = all_digits + (decimals > 0 ? 1 : 0);
    char* const end = PadBefore(out, negative, length, width, zero_pad) + length;
    char* p = end;
    for (size_t i = 0; i < decimals; ++i) {
      *--p = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
    if (decimals > 0) *--p = '.';
    WriteDigitsBackwards(p, scaled);
    return end;
  }
  // std::to_chars with a precision rounds the exact value as printf does.
  auto result =
      std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, precision);
  return Pad(out, negative, digits, static_cast<size_t>(result.ptr - digits), width, zero_pad);
}

}  // namespace zelk

#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zelk {

namespace {

using number_text_internal::kMaxScalePrecision;
using number_text_internal::kPowersOfTen;
using number_text_internal::kScaleLimit;
using number_text_internal::ScaledAndRounded;
using number_text_internal::WriteDigitsBackwards;

// The count of decimal digits of `value`, without a loop: a number of b bits has t digits,
// t = floor(b * log10(2)) (1233 / 4096 stands for log10(2) here), or t + 1 from 10^t on.
size_t DigitCount(uint64_t value) {
  const uint64_t nonzero = value | 1;  // 0 has one digit, as 1 has
  const auto t = static_cast<size_t>(std::bit_width(nonzero)) * 1233 >> 12;
  return t + (nonzero >= kPowersOfTen[t] ? 1 : 0);
}

// The length of AppendScaled's text.
size_t ScaledLength(uint64_t scaled, int precision) {
  const auto decimals = static_cast<size_t>(precision);
  // At least one digit before the point: 0.5 has as many digits in all as 5.
  return std::max(DigitCount(scaled), decimals + 1) + (decimals > 0 ? 1 : 0);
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

char* number_text_internal::AppendScaled(char* out, uint64_t scaled, int precision) {
  char* const end = out + ScaledLength(scaled, precision);
  char* p = end;
  // The decimals one by one, each step a division by the constant 10.
  for (int i = 0; i < precision; ++i) {
    *--p = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (precision > 0) *--p = '.';
  WriteDigitsBackwards(p, scaled);
  return end;
}

char* AppendDecimal(char* out, uint64_t value) {
  char* const end = out + DigitCount(value);
  WriteDigitsBackwards(end, value);
  return end;
}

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
  uint32_t whole = 0;
  if (precision == 0 && IsSmallWhole(value, int64_t{1} << 31, &whole)) {
    // The usual case, a whole number without decimals: its digits, padded.
    char digits[10];
    char* const end = digits + sizeof digits;
    const char* first = WriteDigitsBackwards(end, whole);
    return Pad(out, false, first, static_cast<size_t>(end - first), width, zero_pad);
  }
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (std::isnan(magnitude) || std::isinf(magnitude)) {
    return Pad(out, negative, std::isnan(magnitude) ? "nan" : "inf", 3, width, false);
  }
  char digits[kNumberTextCapacity];
  if (precision <= kMaxScalePrecision && magnitude < kScaleLimit) {
    // A whole number (serials, points, degrees) needs no rounding.
    const auto whole = static_cast<uint64_t>(magnitude);
    uint64_t scaled = static_cast<double>(whole) == magnitude
                          ? whole * kPowersOfTen[precision]
                          : ScaledAndRounded(magnitude, precision);
    // The digits go straight to their place.
    char* digits_start = PadBefore(out, negative, ScaledLength(scaled, precision), width, zero_pad);
    return number_text_internal::AppendScaled(digits_start, scaled, precision);
  }
  // std::to_chars with a precision rounds the exact value as printf does.
  auto result =
      std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, precision);
  return Pad(out, negative, digits, static_cast<size_t>(result.ptr - digits), width, zero_pad);
}

}  // namespace zelk

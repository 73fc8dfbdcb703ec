#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zelk {

// Writes numbers as the C library's printf writes them with "%d" and "%f" conversions, byte
// for byte, without a format text to parse and without allocating: each call appends to a
// caller's buffer and returns the end of what it wrote. No terminating zero is written.

// Room that one call may need: a sign, the 309 digits of the largest double, a point and the
// largest precision; a width is never larger.
inline constexpr int kMaxNumberWidth = 64;
inline constexpr int kMaxFixedPrecision = 17;
inline constexpr size_t kNumberTextCapacity = 1 + 309 + 1 + kMaxFixedPrecision;

// "%Wd", or "%0Wd" when `zero_pad`: at least `width` characters, padded on the left with
// blanks, or with zeros after the sign.
// REQUIRES: `out` has room for kNumberTextCapacity characters; 0 <= width <= kMaxNumberWidth.
char* AppendInteger(char* out, int value, int width = 0, bool zero_pad = false);

// "%W.Pf", or "%0W.Pf" when `zero_pad`: the exact binary value rounded to `precision`
// decimals, halfway cases to the even digit; "-" for every value with its sign bit set
// ("-0" for -0.0 and for -0.4 at precision 0); "inf", "-inf", "nan", "-nan" padded with blanks
// even when `zero_pad`. A single-precision value is written after its conversion to double.
// REQUIRES: `out` has room for kNumberTextCapacity characters; 0 <= width <= kMaxNumberWidth;
// 0 <= precision <= kMaxFixedPrecision.
char* AppendFixed(char* out, double value, int width, int precision, bool zero_pad = false);

// The fields of a report line, written in line: the same text as AppendInteger and AppendFixed
// with the same width, precision and padding, for every value. The usual values take a short
// path of integer arithmetic: integers from 0 to 10^Width - 1, and doubles from +0 (not -0)
// below 10^15, and positive integers of any length. Every other value is handed to
// AppendInteger or AppendFixed.
// REQUIRES: `out` has room for kNumberTextCapacity characters.
template <int Width, bool ZeroPad = false>
char* AppendIntegerField(char* out, int value);
template <int Width, int Precision>
char* AppendFixedField(char* out, double value);

// The characters "00" to "99", two for each number.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// `value` as a whole number, when it is one from 0 to `limit` - 1: true and `*whole` set;
// false, leaving `*whole`, for every other value (also -0, NaN and fractions).
// REQUIRES: 0 < limit <= 2^31.
inline bool IsSmallWhole(double value, int64_t limit, uint32_t* whole) {
  // The bits of the doubles from +0 up are in the order of their values; a set sign bit or a
  // NaN compares above every limit.
  if (std::bit_cast<uint64_t>(value) >= std::bit_cast<uint64_t>(static_cast<double>(limit))) {
    return false;
  }
  const auto truncated = static_cast<uint32_t>(value);
  if (static_cast<double>(truncated) != value) return false;
  *whole = truncated;
  return true;
}

namespace number_text_internal {

// 10^0 to 10^19.
inline constexpr uint64_t kPowersOfTen[] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000,
                                            100000000000,
                                            1000000000000,
                                            10000000000000,
                                            100000000000000,
                                            1000000000000000,
                                            10000000000000000,
                                            100000000000000000,
                                            1000000000000000000,
                                            10000000000000000000u};

// Below this magnitude (below 2^52) every double is its 53-bit mantissa times a negative power
// of two, and the mantissa times 10^3 fits in 63 bits, so ScaledAndRounded is exact.
inline constexpr double kScaleLimit = 1e15;
static_assert(kScaleLimit < 4503599627370496.0);  // 2^52
inline constexpr int kMaxScalePrecision = 3;

// `magnitude` * 10^precision rounded to an integer, halfway cases to even, computed exactly
// from the binary value.
// REQUIRES: 0 <= magnitude < kScaleLimit, 0 <= precision <= kMaxScalePrecision.
inline uint64_t ScaledAndRounded(double magnitude, int precision) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;  // magnitude = mantissa * 2^exponent
  if (biased_exponent != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased_exponent - 1075;
  }
  const uint64_t scaled = mantissa * kPowersOfTen[precision];  // below 2^63
  const int shift = -exponent;
  if (shift >= 64) return 0;  // below 2^63 / 2^64: less than a half
  uint64_t quotient = scaled >> shift;
  const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// Writes the `count` lowest decimal digits of `value`, zeros before, ending just before `end`.
// Returns the rest of `value`.
inline uint64_t WriteLowDigits(char* end, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return value;
}

// Writes `value` in decimal so that it ends just before `end`; returns its first character.
inline char* WriteDigitsBackwards(char* end, uint64_t value) {
  while (value >= 100) {
    const uint64_t pair = 2 * (value % 100);
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (value >= 10) {
    *--end = kDigitPairs[2 * value + 1];
    *--end = kDigitPairs[2 * value];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// Writes `value` in decimal ending at out + Width, blanks before it.
// REQUIRES: value < 10^Width.
template <int Width>
void WriteRightAligned(char* out, uint64_t value) {
  std::memcpy(out, "        ", Width);  // one store; the digits go over it
  WriteDigitsBackwards(out + Width, value);
}

// Writes `scaled` / 10^precision with `precision` decimals, no padding ("%.Pf" of a value that
// ScaledAndRounded gave `scaled` for). Returns the end of what it wrote.
char* AppendScaled(char* out, uint64_t scaled, int precision);

}  // namespace number_text_internal

// The decimal digits of `value`, as "%llu" writes them. Returns the end of what it wrote.
char* AppendDecimal(char* out, uint64_t value);

template <int Width, bool ZeroPad>
char* AppendIntegerField(char* out, int value) {
  static_assert(0 < Width && Width <= 8);
  using namespace number_text_internal;
  const auto magnitude = static_cast<uint32_t>(value);  // a negative value gives a large one
  if (magnitude >= kPowersOfTen[Width]) {
    // Longer than the width: a positive value is its digits alone.
    if (value > 0) return AppendDecimal(out, magnitude);
    return AppendInteger(out, value, Width, ZeroPad);
  }
  if constexpr (Width == 2 && ZeroPad) {
    std::memcpy(out, kDigitPairs + 2 * magnitude, 2);
  } else if constexpr (ZeroPad) {
    WriteLowDigits(out + Width, magnitude, Width);
  } else {
    WriteRightAligned<Width>(out, magnitude);
  }
  return out + Width;
}

template <int Width, int Precision>
char* AppendFixedField(char* out, double value) {
  using namespace number_text_internal;
  static_assert(0 <= Precision && Precision <= kMaxScalePrecision);
  constexpr int kIntegerWidth = Width - (Precision > 0 ? Precision + 1 : 0);
  static_assert(0 < kIntegerWidth && Width <= 8);
  // A sign bit, a NaN and anything from kScaleLimit up compare above the limit's bits.
  if (std::bit_cast<uint64_t>(value) >= std::bit_cast<uint64_t>(kScaleLimit)) {
    return AppendFixed(out, value, Width, Precision);
  }
  uint32_t whole = 0;
  const uint64_t scaled = Precision == 0 && IsSmallWhole(value, int64_t{1} << 31, &whole)
                              ? whole
                              : ScaledAndRounded(value, Precision);
  if (scaled >= kPowersOfTen[kIntegerWidth + Precision]) {
    return AppendScaled(out, scaled, Precision);  // longer than the width: no padding
  }
  const uint64_t integer = WriteLowDigits(out + Width, scaled, Precision);
  if constexpr (Precision > 0) out[kIntegerWidth] = '.';
  WriteRightAligned<kIntegerWidth>(out, integer);
  return out + Width;
}

}  // namespace zelk

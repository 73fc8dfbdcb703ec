#pragma once

#include <cstddef>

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

}  // namespace zelk

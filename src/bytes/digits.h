#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes/processor.h"

namespace zelk::bytes {

// Decimal digits in the bytes of a word, byte 0 being the lowest (the first character where the
// word was loaded by LoadLittle32 or LoadLittle64).

inline constexpr uint64_t kEachByte = 0x0101010101010101;
inline constexpr uint64_t kHighBits = 0x80 * kEachByte;

inline bool IsDigitByte(uint64_t byte) {
  return byte - '0' <= 9;
}

// The high bit of each byte of `word` that is a decimal digit, every other bit clear.
inline uint64_t DigitBytesPortable(uint64_t word) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) {
    if (IsDigitByte((word >> (8 * i)) & 0xff)) bits |= uint64_t{0x80} << (8 * i);
  }
  return bits;
}

inline uint64_t DigitBytes(uint64_t word) {
  if constexpr (kWordCode) {
    const uint64_t above_zero = word ^ (0x30 * kEachByte);  // the digits become 0 to 9
    // Below 0x80 where a byte's low seven bits are at most 9, with no carry into the next byte.
    const uint64_t ten_or_more = ((above_zero & ~kHighBits) + (0x76 * kEachByte)) | above_zero;
    return ~ten_or_more & kHighBits;
  } else {
    return DigitBytesPortable(word);
  }
}

// True when the four bytes of `word` are decimal digits.
inline bool AreFourDigitsPortable(uint32_t word) {
  for (size_t i = 0; i < 4; ++i) {
    if (!IsDigitByte((word >> (8 * i)) & 0xff)) return false;
  }
  return true;
}

inline bool AreFourDigits(uint32_t word) {
  if constexpr (kWordCode) {
    // DigitBytes in a word of four: a byte of 10 or more above "0" gets its high bit set.
    const uint32_t above_zero = word ^ 0x30303030;
    const uint32_t ten_or_more = ((above_zero & 0x7f7f7f7f) + 0x76767676) | above_zero;
    return (ten_or_more & 0x80808080) == 0;
  } else {
    return AreFourDigitsPortable(word);
  }
}

// The numbers of the first two and the last two of four digits: 12 and 34 for "1234".
struct DigitPairs {
  uint32_t first, second;
};

// REQUIRES: AreFourDigits(word).
inline DigitPairs FourDigitPairsPortable(uint32_t word) {
  const auto digit = [word](size_t i) { return ((word >> (8 * i)) & 0xff) - '0'; };
  return {digit(0) * 10 + digit(1), digit(2) * 10 + digit(3)};
}

inline DigitPairs FourDigitPairs(uint32_t word) {
  if constexpr (kWordCode) {
    // Each pair as tens and ones at once, the first in byte 0, the second in byte 2.
    const uint32_t digits = word ^ 0x30303030;
    const uint32_t pairs = digits * 10 + (digits >> 8);
    return {pairs & 0xff, (pairs >> 16) & 0xff};
  } else {
    return FourDigitPairsPortable(word);
  }
}

// The number of four digits. REQUIRES: AreFourDigits(word).
inline uint32_t FourDigitsValue(uint32_t word) {
  const DigitPairs pairs = FourDigitPairs(word);
  return pairs.first * 100 + pairs.second;
}

// The number of the first `count` bytes of `word`, which are digits; the bytes after them do not
// matter.
// REQUIRES: 1 <= count <= 8 and those bytes are digits.
inline uint32_t DigitsValuePortable(uint64_t word, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    value = value * 10 + static_cast<uint32_t>(((word >> (8 * i)) & 0xff) - '0');
  }
  return value;
}

inline uint32_t DigitsValue(uint64_t word, size_t count) {
  if constexpr (kWordCode) {
    // The digits at the top of the word, zero digits before them; then digits combined two,
    // four and eight at a time.
    uint64_t digits = (word & (0x0f * kEachByte)) << (8 * (8 - count));
    digits = (digits * (10 * 256 + 1)) >> 8;
    digits = ((digits & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
    digits = ((digits & 0x0000ffff0000ffff) * (10000 * (uint64_t{1} << 32) + 1)) >> 32;
    return static_cast<uint32_t>(digits);
  } else {
    return DigitsValuePortable(word, count);
  }
}

// DigitsValue of a word of four, in fewer steps.
// REQUIRES: 1 <= count <= 4 and those bytes are digits.
inline uint32_t ShortDigitsValue(uint32_t word, size_t count) {
  if constexpr (kWordCode) {
    // The digits at the top of four bytes, zeros before them, then the digits of two and four
    // bytes combined at a time.
    uint32_t digits = word << (32 - 8 * count);
    digits = ((digits & 0x0f0f0f0f) * (10 * 256 + 1)) >> 8;
    return ((digits & 0x00ff00ff) * (100 * 65536 + 1)) >> 16;
  } else {
    return DigitsValuePortable(word, count);
  }
}

}  // namespace zelk::bytes

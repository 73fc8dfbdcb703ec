#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes/digits.h"
#include "bytes/loads.h"
#include "bytes/processor.h"

namespace zelk::bytes {

// Bit maps of bytes: bit i stands for byte i.

// Bit i set where byte i of `high_bits` has its high bit set.
// REQUIRES: no other bit of `high_bits` is set.
inline uint32_t HighBitMapPortable(uint64_t high_bits) {
  uint32_t map = 0;
  for (size_t i = 0; i < 8; ++i) map |= static_cast<uint32_t>((high_bits >> (8 * i + 7)) & 1) << i;
  return map;
}

inline uint32_t HighBitMap(uint64_t high_bits) {
  if constexpr (kWordCode) {
    // The multiplication gathers the eight high bits into the top byte, byte i to bit 56 + i.
    return static_cast<uint32_t>(((high_bits >> 7) * 0x0102040810204080) >> 56);
  } else {
    return HighBitMapPortable(high_bits);
  }
}

inline constexpr size_t kMatchMapLength = 64;

// Bit i set where p[i] is `c`, for the 64 bytes at `p`.
inline uint64_t MatchBits64Portable(const char* p, char c) {
  uint64_t bits = 0;
  for (size_t i = 0; i < kMatchMapLength; ++i) bits |= uint64_t{p[i] == c} << i;
  return bits;
}

inline uint64_t MatchBits64(const char* p, char c) {
#if ZELK_BYTES_SSE2
  const __m128i wanted = _mm_set1_epi8(c);
  uint64_t bits = 0;
  for (size_t i = 0; i < kMatchMapLength; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    bits |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)))} << i;
  }
  return bits;
#else
  if constexpr (kWordCode) {
    // A word at a time: the bytes equal to `c` become zero, and each zero byte gets its high bit
    // set, exactly (no carry runs from one byte into the next).
    uint64_t bits = 0;
    for (size_t i = 0; i < kMatchMapLength; i += 8) {
      const uint64_t other = LoadLittle64(p + i) ^ (static_cast<unsigned char>(c) * kEachByte);
      const uint64_t zeros = ~(((other & ~kHighBits) + ~kHighBits) | other) & kHighBits;
      bits |= uint64_t{HighBitMap(zeros)} << i;
    }
    return bits;
  } else {
    return MatchBits64Portable(p, c);
  }
#endif
}

// C's white space: a blank, or a byte from tab (9) to carriage return (13).
inline bool IsSpaceByte(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

inline constexpr size_t kSpaceMapLength = 64;

// Bit i set where text[i] is C's white space, for the `size` bytes of `text`; the bits from
// `size` on are set, as if blanks followed.
// REQUIRES: size < kSpaceMapLength.
inline uint64_t SpaceBitsPortable(const char* text, size_t size) {
  uint64_t bits = ~uint64_t{0} << size;
  for (size_t i = 0; i < size; ++i) bits |= uint64_t{IsSpaceByte(text[i])} << i;
  return bits;
}

#if ZELK_BYTES_SSE2
namespace sse2 {

// Bit i set where byte i of `bytes` is C's white space: a blank, or a byte whose distance above
// the tab is at most 4.
inline uint32_t SpaceBitsOfBytes(__m128i bytes) {
  const __m128i blank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  const __m128i above_tab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(above_tab, _mm_set1_epi8(4)), above_tab);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
}

inline uint32_t SpaceBitsOfBlock(const char* p) {
  return SpaceBitsOfBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

}  // namespace sse2
#endif

inline uint64_t SpaceBits(const char* text, size_t size) {
#if ZELK_BYTES_SSE2
  constexpr size_t kBlock = 16;
  using sse2::SpaceBitsOfBlock;
  uint64_t bits = ~uint64_t{0} << size;
  if (size >= 2 * kBlock) {
    // Four blocks, the last two ending at the text's end, so that texts of every length from
    // 32 to 63 take the same steps; where blocks overlap they give the same bits.
    const size_t third = size - 2 * kBlock, fourth = size - kBlock;
    return bits | SpaceBitsOfBlock(text) | (uint64_t{SpaceBitsOfBlock(text + kBlock)} << kBlock) |
           (uint64_t{SpaceBitsOfBlock(text + third)} << third) |
           (uint64_t{SpaceBitsOfBlock(text + fourth)} << fourth);
  }
  size_t i = 0;
  if (size >= kBlock) {
    for (; i + kBlock <= size; i += kBlock) bits |= uint64_t{SpaceBitsOfBlock(text + i)} << i;
    if (i < size) {
      // The last 16 bytes, of which the first have been mapped already.
      bits |= uint64_t{SpaceBitsOfBlock(text + size - kBlock) >> (kBlock - (size - i))} << i;
      i = size;
    }
  }
  for (; i < size; ++i) bits |= uint64_t{IsSpaceByte(text[i])} << i;
  return bits;
#else
  return SpaceBitsPortable(text, size);
#endif
}

}  // namespace zelk::bytes

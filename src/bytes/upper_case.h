#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes/processor.h"

namespace zelk::bytes {

// Upper-casing of the letters a to z only; every other byte, also above 127, stays.

inline char UpperByte(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

#if ZELK_BYTES_SSE2
namespace sse2 {

// The bytes whose distance above "a" is at most 25: the lower-case letters.
inline __m128i LowerCaseBytes(__m128i bytes) {
  const __m128i above_a = _mm_sub_epi8(bytes, _mm_set1_epi8('a'));
  return _mm_cmpeq_epi8(_mm_min_epu8(above_a, _mm_set1_epi8(25)), above_a);
}

// `bytes` with every lower-case letter, as `lower` marks them, 32 less.
inline __m128i UpperCased(__m128i bytes, __m128i lower) {
  return _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(32)));
}

// Upper-cases the 16 bytes at `p`; returns a bit map of their NUL bytes.
inline uint32_t UpperCaseBlock(char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), UpperCased(bytes, LowerCaseBytes(bytes)));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
}

}  // namespace sse2
#endif

// Upper-cases the `length` bytes at `data`.
inline void UpperCaseBytesPortable(char* data, size_t length) {
  for (size_t i = 0; i < length; ++i) data[i] = UpperByte(data[i]);
}

inline void UpperCaseBytes(char* data, size_t length) {
#if ZELK_BYTES_SSE2
  // Sixteen at a time; the last sixteen may take bytes already changed again, which leaves them
  // as they are.
  if (length >= 16) {
    size_t i = 0;
    for (; i + 16 <= length; i += 16) sse2::UpperCaseBlock(data + i);
    if (i < length) sse2::UpperCaseBlock(data + length - 16);
    return;
  }
#endif
  UpperCaseBytesPortable(data, length);
}

// Upper-cases the `length` bytes at `data` and returns how many come before the first NUL byte
// (`length` when there is none): one pass for what a C string of them would be.
inline size_t UpperCaseToNulPortable(char* data, size_t length) {
  size_t nul = length;
  for (size_t i = 0; i < length; ++i) {
    if (data[i] == '\0' && nul == length) nul = i;
    data[i] = UpperByte(data[i]);
  }
  return nul;
}

inline size_t UpperCaseToNul(char* data, size_t length) {
#if ZELK_BYTES_SSE2
  if (length >= 16) {
    // As in UpperCaseBytes. A text seldom has a NUL, so the blocks only gather whether one has,
    // and the first is looked for when one has.
    uint32_t nuls = 0;
    size_t i = 0;
    for (; i + 16 <= length; i += 16) nuls |= sse2::UpperCaseBlock(data + i);
    if (i < length) nuls |= sse2::UpperCaseBlock(data + length - 16);
    if (nuls == 0) return length;
    for (i = 0; i < length; ++i) {
      if (data[i] == '\0') return i;
    }
    return length;
  }
#endif
  return UpperCaseToNulPortable(data, length);
}

// What UpperCaseAndMapBlanks found in a line.
struct BlankMap {
  uint64_t blanks;    // bit i set where byte i is a blank, and every bit from the length on
  bool has_controls;  // a byte below a blank: NUL, tab and the other controls
};

inline constexpr size_t kBlankMapShortest = 32;
inline constexpr size_t kBlankMapLongest = 63;

// Upper-cases the `length` bytes at `data` and maps their blanks, for a line of 32 to 63
// characters, as log lines mostly are. Where it has no control byte, as log lines mostly have
// none, its blanks are all of its white space (see SpaceBits).
// REQUIRES: kBlankMapShortest <= length <= kBlankMapLongest.
inline BlankMap UpperCaseAndMapBlanksPortable(char* data, size_t length) {
  BlankMap map{~uint64_t{0} << length, false};
  for (size_t i = 0; i < length; ++i) {
    map.blanks |= uint64_t{data[i] == ' '} << i;
    map.has_controls |= static_cast<unsigned char>(data[i]) < ' ';
    data[i] = UpperByte(data[i]);
  }
  return map;
}

inline BlankMap UpperCaseAndMapBlanks(char* data, size_t length) {
#if ZELK_BYTES_SSE2
  // Four blocks of 16, the last two ending at the line's end, so that every such length takes
  // the same steps. None is written back where none has a lower-case letter, as in a line
  // written in capitals: a read of bytes that two writes left waits for both.
  constexpr size_t kBlock = 16;
  const size_t offsets[] = {0, kBlock, length - 2 * kBlock, length - kBlock};
  __m128i upper[4];
  __m128i lowers = _mm_setzero_si128(), controls = _mm_setzero_si128();
  uint64_t blanks = ~uint64_t{0} << length;
  for (size_t i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + offsets[i]));
    const __m128i lower = sse2::LowerCaseBytes(bytes);
    upper[i] = sse2::UpperCased(bytes, lower);
    lowers = _mm_or_si128(lowers, lower);
    controls =
        _mm_or_si128(controls, _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes));
    const auto block_blanks =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
    blanks |= uint64_t{block_blanks} << offsets[i];
  }
  if (_mm_movemask_epi8(lowers) != 0) {
    for (size_t i = 0; i < 4; ++i) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(data + offsets[i]), upper[i]);
    }
  }
  return {blanks, _mm_movemask_epi8(controls) != 0};
#else
  return UpperCaseAndMapBlanksPortable(data, length);
#endif
}

}  // namespace zelk::bytes

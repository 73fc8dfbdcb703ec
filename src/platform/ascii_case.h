#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

// Case changes of the letters a to z only; every other byte, also above 127, stays.
inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `a` and `b` are equal but for the case of the letters a to z.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

#if defined(__SSE2__)
// Upper-cases the 16 characters at `p`: a byte whose distance above "a" is at most 25 loses 32.
// Returns a bit map of their NUL bytes (bit i for p[i]).
inline unsigned UpperCaseSixteen(char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i above_a = _mm_sub_epi8(bytes, _mm_set1_epi8('a'));
  const __m128i lower = _mm_cmpeq_epi8(_mm_min_epu8(above_a, _mm_set1_epi8(25)), above_a);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                   _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(32))));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
}
#endif

// Upper-cases the `length` characters at `data` and returns how many come before the first
// NUL byte (`length` when there is none): one pass for what a C string of them would be.
inline size_t UpperCaseToNul(char* data, size_t length) {
  size_t nul = length;
  size_t i = 0;
#if defined(__SSE2__)
  if (length >= 16) {
    // As in UpperCaseAscii. A line seldom has a NUL, so the blocks only gather whether one
    // has, and the first is looked for when one has.
    unsigned nuls = 0;
    for (; i + 16 <= length; i += 16) nuls |= UpperCaseSixteen(data + i);
    if (i < length) nuls |= UpperCaseSixteen(data + length - 16);
    if (nuls == 0) return length;
    for (i = 0; i < length; ++i) {
      if (data[i] == '\0') return i;
    }
    return length;
  }
#endif
  for (; i < length; ++i) {
    if (data[i] == '\0' && nul == length) nul = i;
    data[i] = AsciiUpper(data[i]);
  }
  return nul;
}

// Upper-cases the first `count` characters of `text` (all of them by default).
inline void UpperCaseAscii(std::string& text, size_t count = std::string::npos) {
  const size_t length = text.size() < count ? text.size() : count;
  char* const data = text.data();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen at a time; the last sixteen may take characters already changed again, which
  // leaves them as they are.
  if (length >= 16) {
    for (; i + 16 <= length; i += 16) UpperCaseSixteen(data + i);
    if (i < length) UpperCaseSixteen(data + length - 16);
    return;
  }
#endif
  for (; i < length; ++i) data[i] = AsciiUpper(data[i]);
}

}  // namespace zelk

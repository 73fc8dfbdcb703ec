#pragma once

#include <cstdint>

#include "bytes/processor.h"

namespace zelk::bytes {

// Four doubles tested at once for being whole numbers within ranges of their own, as a writer
// of texts from tables asks before it looks its numbers up: true when each value is a whole
// number from low[i] to high[i] (a -0 counts as 0), with the numbers in `whole`; false,
// `whole` left, when one of them is not (a fraction, a NaN, an infinity, a value out of range).
struct WholeRanges {
  int32_t low[4];
  int32_t high[4];
};

inline bool WholeNumbersInRangesPortable(double v0, double v1, double v2, double v3,
                                         const WholeRanges& ranges, int32_t (&whole)[4]) {
  const double values[4] = {v0, v1, v2, v3};
  int32_t numbers[4];
  for (int i = 0; i < 4; ++i) {
    // Within the range first (a NaN is not), so that the conversion is defined.
    if (!(values[i] >= ranges.low[i] && values[i] <= ranges.high[i])) return false;
    numbers[i] = static_cast<int32_t>(values[i]);
    if (static_cast<double>(numbers[i]) != values[i]) return false;
  }
  for (int i = 0; i < 4; ++i) whole[i] = numbers[i];
  return true;
}

// The same without a branch on each value where the build has the vector conversions: the
// values of a log's fields follow no pattern.
inline bool WholeNumbersInRanges(double v0, double v1, double v2, double v3,
                                 const WholeRanges& ranges, int32_t (&whole)[4]) {
#if ZELK_BYTES_SSE2
  const __m128d first = _mm_set_pd(v1, v0);
  const __m128d second = _mm_set_pd(v3, v2);
  // A NaN or a value beyond the range of int32_t converts to INT32_MIN, which converts back to
  // another value, or is whole and in range only where it is the value itself.
  const __m128i low_pair = _mm_cvttpd_epi32(first);
  const __m128i high_pair = _mm_cvttpd_epi32(second);
  const __m128d same = _mm_and_pd(_mm_cmpeq_pd(_mm_cvtepi32_pd(low_pair), first),
                                  _mm_cmpeq_pd(_mm_cvtepi32_pd(high_pair), second));
  const __m128i all = _mm_unpacklo_epi64(low_pair, high_pair);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ranges.low));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ranges.high));
  const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(low, all), _mm_cmpgt_epi32(all, high));
  if ((_mm_movemask_pd(same) ^ 3) | _mm_movemask_epi8(outside)) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(whole), all);
  return true;
#else
  return WholeNumbersInRangesPortable(v0, v1, v2, v3, ranges, whole);
#endif
}

}  // namespace zelk::bytes

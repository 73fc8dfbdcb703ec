#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "bytes/processor.h"

namespace zelk::bytes {

// Numbers narrowed to floats where a float holds them bit for bit: a table keeps a number in
// four bytes for as long as every value of its field is so.

// A float near `value`, and in `mismatch` bits that are set when it is not `value` itself, bit
// for bit.
inline float NarrowNumber(double value, uint64_t* mismatch) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  constexpr uint64_t kFloatMax = std::bit_cast<uint64_t>(double{std::numeric_limits<float>::max()});
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // Only a value within a float's range is converted, since beyond it that would be undefined;
  // an infinity or a NaN is not, and so mismatches.
  const double in_range = (bits & ~kSign) <= kFloatMax ? value : 0.0;
  const float narrow = static_cast<float>(in_range);
  *mismatch |= std::bit_cast<uint64_t>(static_cast<double>(narrow)) ^ bits;
  return narrow;
}

// Narrows `values` to floats, one after the other from `out` on; false when one of them is not
// a float itself, bit for bit (beyond a float's range, a NaN, or a value a float does not hold),
// the floats then written only in part.
inline bool NarrowNumbersPortable(std::span<const double> values, unsigned char* out) {
  uint64_t mismatch = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const float narrow = NarrowNumber(values[i], &mismatch);
    std::memcpy(out + i * sizeof narrow, &narrow, sizeof narrow);
  }
  return mismatch == 0;
}

// The same, two at a time by the vector conversions where the build has them.
inline bool NarrowNumbers(std::span<const double> values, unsigned char* out) {
#if ZELK_BYTES_SSE2
  // The vector conversion is defined for every value (one beyond the range gives an infinity);
  // such a value, and a NaN, is told by its magnitude not being at most the largest float.
  const __m128d magnitude_bits = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
  const __m128d largest = _mm_set1_pd(std::numeric_limits<float>::max());
  __m128i differ = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 2 <= values.size(); i += 2) {
    const __m128d value = _mm_loadu_pd(values.data() + i);
    const __m128 narrow = _mm_cvtpd_ps(value);
    const __m128d back = _mm_cvtps_pd(narrow);
    differ = _mm_or_si128(differ, _mm_castpd_si128(_mm_xor_pd(back, value)));
    differ = _mm_or_si128(
        differ, _mm_castpd_si128(_mm_cmpnle_pd(_mm_and_pd(value, magnitude_bits), largest)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * sizeof(float)), _mm_castps_si128(narrow));
  }
  uint64_t mismatch = static_cast<uint64_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) ^ 0xFFFF);
  for (; i < values.size(); ++i) {
    const float narrow = NarrowNumber(values[i], &mismatch);
    std::memcpy(out + i * sizeof narrow, &narrow, sizeof narrow);
  }
  return mismatch == 0;
#else
  return NarrowNumbersPortable(values, out);
#endif
}

}  // namespace zelk::bytes

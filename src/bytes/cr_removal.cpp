#include "bytes/cr_removal.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "bytes/processor.h"

namespace zelk::bytes {

unsigned char* DropCarriageReturnsPortable(unsigned char* begin, unsigned char* end) {
  unsigned char* out = begin;
  for (const unsigned char* in = begin; in != end; ++in) {
    if (*in != '\r') *out++ = *in;
  }
  return out;
}

unsigned char* DropCarriageReturns(unsigned char* begin, unsigned char* end) {
#if ZELK_BYTES_SSE2
  unsigned char* in = begin;
  unsigned char* out = begin;
  // Sixteen bytes at a time, each block stored whole where its kept bytes go: a block with one
  // CR (as a CR LF line has) has the bytes after the CR moved down by one first. A store ends
  // at most where the block ends, as `out` never passes `in`, so no byte is overwritten before
  // it is loaded. Blocks with more CRs go one byte at a time.
  static constexpr auto kBelow = [] {
    std::array<std::array<uint8_t, 16>, 16> masks{};
    for (size_t k = 0; k < 16; ++k) {
      for (size_t i = 0; i < k; ++i) masks[k][i] = 0xff;
    }
    return masks;
  }();
  const __m128i cr = _mm_set1_epi8('\r');
  for (auto blocks = static_cast<size_t>(end - in) / 16; blocks != 0; --blocks) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
    if (crs == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
      in += 16;
      out += 16;
    } else if ((crs & (crs - 1)) == 0) {
      const auto place = static_cast<size_t>(std::countr_zero(crs));
      const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBelow[place].data()));
      const __m128i kept = _mm_or_si128(_mm_and_si128(below, bytes),
                                        _mm_andnot_si128(below, _mm_srli_si128(bytes, 1)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), kept);
      in += 16;
      out += 15;
    } else {
      for (const unsigned char* block_end = in + 16; in != block_end; ++in) {
        if (*in != '\r') *out++ = *in;
      }
    }
  }
  for (; in != end; ++in) {
    if (*in != '\r') *out++ = *in;
  }
  return out;
#else
  return DropCarriageReturnsPortable(begin, end);
#endif
}

}  // namespace zelk::bytes

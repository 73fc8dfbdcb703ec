#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/processor.h"

namespace zelk::bytes {

// True when the `size` bytes at `a` and at `b` are the same.
inline bool SameBytesPortable(const void* a, const void* b, size_t size) {
  return size == 0 || std::memcmp(a, b, size) == 0;
}

// The same, up to 16 bytes compared as two words that may overlap, without a library call.
inline bool SameBytes(const void* a, const void* b, size_t size) {
  if constexpr (kWordCode) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const auto same = [&](auto word) {
      decltype(word) x_head, x_tail, y_head, y_tail;
      constexpr size_t kWord = sizeof word;
      std::memcpy(&x_head, x, kWord);
      std::memcpy(&x_tail, x + size - kWord, kWord);
      std::memcpy(&y_head, y, kWord);
      std::memcpy(&y_tail, y + size - kWord, kWord);
      return ((x_head ^ y_head) | (x_tail ^ y_tail)) == 0;
    };
    if (size > 16) return std::memcmp(x, y, size) == 0;
    if (size >= 8) return same(uint64_t{});
    if (size >= 4) return same(uint32_t{});
    if (size >= 2) return same(uint16_t{});
    return size == 0 || *x == *y;
  } else {
    return SameBytesPortable(a, b, size);
  }
}

}  // namespace zelk::bytes

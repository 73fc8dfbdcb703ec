#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "bytes/processor.h"

namespace zelk::bytes {

// The place of the first zero byte of `word`, byte 0 being the lowest; 8 when there is none.
inline size_t FirstZeroBytePortable(uint64_t word) {
  size_t i = 0;
  while (i < 8 && ((word >> (8 * i)) & 0xff) != 0) ++i;
  return i;
}

inline size_t FirstZeroByte(uint64_t word) {
  if constexpr (kWordCode) {
    constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    // A byte flagged here is zero or comes after a zero byte (a borrow runs into it): the lowest
    // one flagged is the first zero byte, and none flagged gives 64 / 8.
    return static_cast<size_t>(std::countr_zero((word - kOnes) & ~word & kHighs)) / 8;
  } else {
    return FirstZeroBytePortable(word);
  }
}

}  // namespace zelk::bytes

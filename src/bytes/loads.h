#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/processor.h"

namespace zelk::bytes {

// Little-endian loads from any address: the first byte in the lowest bits, on every processor,
// so that a word's byte i is (word >> 8 * i) & 0xff wherever the code runs.

inline uint32_t LoadLittle32Portable(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}
inline uint64_t LoadLittle64Portable(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return uint64_t{LoadLittle32Portable(b)} | uint64_t{LoadLittle32Portable(b + 4)} << 32;
}

inline uint32_t LoadLittle32(const void* p) {
  if constexpr (kWordCode && std::endian::native == std::endian::little) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  } else {
    return LoadLittle32Portable(p);
  }
}
inline uint64_t LoadLittle64(const void* p) {
  if constexpr (kWordCode && std::endian::native == std::endian::little) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  } else {
    return LoadLittle64Portable(p);
  }
}

// The `size` bytes at `p` as a little-endian word, zeros after them.
// REQUIRES: size <= 8.
inline uint64_t LoadUpToEightPortable(const void* p, size_t size) {
  const auto* b = static_cast<const unsigned char*>(p);
  uint64_t word = 0;
  for (size_t i = 0; i < size; ++i) word |= uint64_t{b[i]} << (8 * i);
  return word;
}

// The same for four to eight bytes: the first four and the last four, which overlap by as much
// as they must; no byte outside [p, p + size) is read.
// REQUIRES: 4 <= size <= 8.
inline uint64_t LoadFourToEight(const void* p, size_t size) {
  if constexpr (kWordCode) {
    const auto* b = static_cast<const unsigned char*>(p);
    return uint64_t{LoadLittle32(b)} | uint64_t{LoadLittle32(b + size - 4)} << (8 * (size - 4));
  } else {
    return LoadUpToEightPortable(p, size);
  }
}

// The same for any size up to eight, without a loop.
// REQUIRES: size <= 8.
inline uint64_t LoadUpToEight(const void* p, size_t size) {
  if constexpr (kWordCode) {
    if (size >= 4) return LoadFourToEight(p, size);
    if (size == 0) return 0;
    // The first, middle and last of one to three bytes.
    const auto* b = static_cast<const unsigned char*>(p);
    return uint64_t{b[0]} | uint64_t{b[size / 2]} << (8 * (size / 2)) |
           uint64_t{b[size - 1]} << (8 * (size - 1));
  } else {
    return LoadUpToEightPortable(p, size);
  }
}

}  // namespace zelk::bytes

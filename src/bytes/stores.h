#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "bytes/processor.h"

namespace zelk::bytes {

// Little-endian stores to any address, the twins of LoadLittle64: the lowest bits of `word` in
// the first byte, on every processor, so that StoreLittle64(p, LoadLittle64(p)) changes nothing.

inline void StoreLittle64Portable(void* p, uint64_t word) {
  auto* b = static_cast<unsigned char*>(p);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(word >> (8 * i));
}

inline void StoreLittle64(void* p, uint64_t word) {
  if constexpr (kWordCode && std::endian::native == std::endian::little) {
    std::memcpy(p, &word, sizeof word);
  } else {
    StoreLittle64Portable(p, word);
  }
}

}  // namespace zelk::bytes

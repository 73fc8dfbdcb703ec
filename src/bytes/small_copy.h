#pragma once

#include <cstddef>
#include <cstring>

#include "bytes/processor.h"

namespace zelk::bytes {

// Copies `size` bytes from `from` to `out`, which do not overlap.
inline void CopySmallPortable(void* out, const void* from, size_t size) {
  if (size != 0) std::memcpy(out, from, size);
}

// The same for the small sizes of a record, a call or a word: up to 64 bytes are copied in line,
// by two or four moves of blocks that may overlap, without the call and the size dispatch of a
// library copy; a larger size is left to the library.
inline void CopySmall(void* out, const void* from, size_t size) {
  if constexpr (kWordCode) {
    auto* o = static_cast<unsigned char*>(out);
    const auto* f = static_cast<const unsigned char*>(from);
    if (size > 64) {
      std::memcpy(o, f, size);
    } else if (size >= 16) {
      std::memcpy(o, f, 16);
      std::memcpy(o + size - 16, f + size - 16, 16);
      if (size > 32) {
        std::memcpy(o + 16, f + 16, 16);
        std::memcpy(o + size - 32, f + size - 32, 16);
      }
    } else if (size >= 8) {
      std::memcpy(o, f, 8);
      std::memcpy(o + size - 8, f + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(o, f, 4);
      std::memcpy(o + size - 4, f + size - 4, 4);
    } else if (size != 0) {  // the first, middle and last of one to three bytes
      o[0] = f[0];
      o[size / 2] = f[size / 2];
      o[size - 1] = f[size - 1];
    }
  } else {
    CopySmallPortable(out, from, size);
  }
}

}  // namespace zelk::bytes

#include "bytes/small_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace zelk::bytes {
namespace {

// Every size up to 100, from and to blocks of their own size at every offset within 8 bytes:
// the bytes copied are those of the library's copy, and no byte around them changes.
TEST(SmallCopyTest, CopiesExactlyTheBytes) {
  std::mt19937 random(3);
  for (size_t size = 0; size <= 100; ++size) {
    std::vector<unsigned char> from(size);
    for (unsigned char& byte : from) byte = static_cast<unsigned char>(random());
    for (size_t offset = 0; offset < 8; ++offset) {
      std::vector<unsigned char> out(offset + size + 8, 0xa5), expected = out;
      if (size != 0) std::memcpy(expected.data() + offset, from.data(), size);
      std::vector<unsigned char> portable = out;
      CopySmall(out.data() + offset, from.data(), size);
      CopySmallPortable(portable.data() + offset, from.data(), size);
      ASSERT_EQ(out, expected) << "size " << size << ", offset " << offset;
      ASSERT_EQ(portable, expected) << "size " << size << ", offset " << offset;
    }
  }
}

}  // namespace
}  // namespace zelk::bytes

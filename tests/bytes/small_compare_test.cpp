#include "bytes/small_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zelk::bytes {
namespace {

// Every size up to 40: equal bytes, and bytes that differ at one place by each single bit or
// entirely, each in blocks of their own size.
TEST(SmallCompareTest, TellsEveryDifference) {
  std::mt19937 random(5);
  for (size_t size = 0; size <= 40; ++size) {
    std::vector<unsigned char> a(size);
    for (unsigned char& byte : a) byte = static_cast<unsigned char>(random());
    std::vector<unsigned char> b = a;
    ASSERT_TRUE(SameBytes(a.data(), b.data(), size)) << size;
    ASSERT_TRUE(SameBytesPortable(a.data(), b.data(), size)) << size;
    for (size_t place = 0; place < size; ++place) {
      for (unsigned flip : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 255u}) {
        b[place] = static_cast<unsigned char>(a[place] ^ flip);
        ASSERT_FALSE(SameBytes(a.data(), b.data(), size)) << size << " at " << place;
        ASSERT_FALSE(SameBytesPortable(a.data(), b.data(), size)) << size << " at " << place;
      }
      b[place] = a[place];
    }
  }
}

}  // namespace
}  // namespace zelk::bytes

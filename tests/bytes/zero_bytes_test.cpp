#include "bytes/zero_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bytes/loads.h"
#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

TEST(ZeroBytesTest, FindsTheFirst) {
  struct Case {
    uint64_t word;
    size_t first;
  };
  const Case cases[] = {
      {0, 0},
      {0xff, 1},
      {0x0100, 0},              // a one after a zero borrows no flag into the place before
      {0x0101010101010100, 0},  // ones after the first zero
      {0x0001010101010101, 7},  // ones before it
      {0x8080808080808080, 8},  // high bits only
      {0x0101010101010101, 8},  // ones only
      {0xffffffff00ffffff, 3},
      {0x00ffffffffffffff, 7},
      {0x0000000000000100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstZeroBytePortable(c.word), c.first) << std::hex << c.word;
    EXPECT_EQ(FirstZeroByte(c.word), c.first) << std::hex << c.word;
  }
}

// Words of texts of up to eight bytes, zeros after them: every byte at every place.
TEST(ZeroBytesTest, SameAsPortable) {
  zelk::testing::ForEachByteText(8, 20000, [](const std::string& text) {
    const uint64_t word = LoadUpToEightPortable(text.data(), text.size());
    ASSERT_EQ(FirstZeroByte(word), FirstZeroBytePortable(word)) << std::hex << word;
  });
}

}  // namespace
}  // namespace zelk::bytes

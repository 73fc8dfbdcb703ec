#include "bytes/loads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

using zelk::testing::ExactCopy;
using zelk::testing::ForEachByteText;

TEST(LoadsTest, FirstByteIsLowest) {
  const char text[] = "\x01\x02\x03\x04\x05\x06\x07\x08";
  EXPECT_EQ(LoadLittle32(text), 0x04030201u);
  EXPECT_EQ(LoadLittle64(text), 0x0807060504030201u);
  EXPECT_EQ(LoadLittle32Portable(text), 0x04030201u);
  EXPECT_EQ(LoadLittle64Portable(text), 0x0807060504030201u);
  struct Case {
    std::string text;
    uint64_t word;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 0x61},
      {"ab", 0x6261},
      {"abc", 0x636261},
      {"abcd", 0x64636261},
      {"abcde", 0x6564636261},
      {"abcdefg", 0x67666564636261},
      {"abcdefgh", 0x6867666564636261},
      {std::string("\0\xff\0", 3), 0x00ff00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadUpToEightPortable(c.text.data(), c.text.size()), c.word) << c.text;
    EXPECT_EQ(LoadUpToEight(c.text.data(), c.text.size()), c.word) << c.text;
  }
}

// Every byte at every place of texts of up to eight bytes, each in a block of its own size.
TEST(LoadsTest, SameAsPortable) {
  ForEachByteText(8, 20000, [](const std::string& text) {
    const auto copy = ExactCopy(text);
    const size_t size = text.size();
    const uint64_t expected = LoadUpToEightPortable(copy.get(), size);
    ASSERT_EQ(LoadUpToEight(copy.get(), size), expected) << size;
    if (size >= 4) {
      ASSERT_EQ(LoadFourToEight(copy.get(), size), expected) << size;
      ASSERT_EQ(LoadLittle32(copy.get()), LoadLittle32Portable(copy.get()));
      ASSERT_EQ(LoadLittle32(copy.get()), expected & 0xffffffff);
    }
    if (size == 8) {
      ASSERT_EQ(LoadLittle64(copy.get()), LoadLittle64Portable(copy.get()));
      ASSERT_EQ(LoadLittle64(copy.get()), expected);
    }
  });
}

}  // namespace
}  // namespace zelk::bytes

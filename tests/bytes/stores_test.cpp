#include "bytes/stores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bytes/loads.h"

namespace zelk::bytes {
namespace {

TEST(StoresTest, LowestBitsInTheFirstByte) {
  struct Case {
    uint64_t word;
    const char* bytes;  // eight of them
  };
  const Case cases[] = {
      {0, "\0\0\0\0\0\0\0\0"},
      {0x61, "a\0\0\0\0\0\0\0"},
      {0x636261, "abc\0\0\0\0\0"},
      {0x6867666564636261, "abcdefgh"},
      {0xff00000000000001, "\x01\0\0\0\0\0\0\xff"},
  };
  for (const Case& c : cases) {
    unsigned char fast[8], portable[8];
    StoreLittle64(fast, c.word);
    StoreLittle64Portable(portable, c.word);
    EXPECT_EQ(std::memcmp(fast, c.bytes, 8), 0) << std::hex << c.word;
    EXPECT_EQ(std::memcmp(portable, c.bytes, 8), 0) << std::hex << c.word;
  }
}

// Words of every byte at every place, at every offset in a block: the two forms write the same
// eight bytes, nothing around them, and the load reads the word back.
TEST(StoresTest, SameAsPortable) {
  uint64_t word = 0x0123456789abcdef;
  for (int round = 0; round < 20000; ++round) {
    word = word * 6364136223846793005ULL + 1442695040888963407ULL;
    for (size_t offset = 0; offset < 8; ++offset) {
      unsigned char fast[24], portable[24];
      std::memset(fast, 0x5a, sizeof fast);
      std::memset(portable, 0x5a, sizeof portable);
      StoreLittle64(fast + offset, word);
      StoreLittle64Portable(portable + offset, word);
      ASSERT_EQ(std::memcmp(fast, portable, sizeof fast), 0) << std::hex << word << " " << offset;
      ASSERT_EQ(LoadLittle64(fast + offset), word);
      ASSERT_EQ(LoadLittle64Portable(portable + offset), word);
    }
  }
}

}  // namespace
}  // namespace zelk::bytes

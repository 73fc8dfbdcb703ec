#include "bytes/byte_maps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

using zelk::testing::ExactCopy;
using zelk::testing::ForEachByteText;

TEST(ByteMapsTest, MapsBytes) {
  EXPECT_EQ(HighBitMap(0), 0u);
  EXPECT_EQ(HighBitMap(0x8000000000000080), 0x81u);
  EXPECT_EQ(HighBitMapPortable(0x8000000000000080), 0x81u);
  struct Case {
    std::string text;
    uint64_t spaces;
  };
  const Case cases[] = {
      {"", ~uint64_t{0}},
      {"A B", ~uint64_t{0} << 3 | 0b010},
      {" \t\n\v\f\r\x08\x0e", ~uint64_t{0} << 8 | 0b00111111},
      {std::string("a\0b", 3), ~uint64_t{0} << 3},
      {std::string(40, 'x') + " " + std::string(22, 'y'), ~uint64_t{0} << 63 | uint64_t{1} << 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpaceBits(c.text.data(), c.text.size()), c.spaces) << c.text;
    EXPECT_EQ(SpaceBitsPortable(c.text.data(), c.text.size()), c.spaces) << c.text;
  }
  std::string text(64, 'a');
  text[0] = text[17] = text[63] = '\n';
  const uint64_t feeds = 1 | uint64_t{1} << 17 | uint64_t{1} << 63;
  EXPECT_EQ(MatchBits64(text.data(), '\n'), feeds);
  EXPECT_EQ(MatchBits64Portable(text.data(), '\n'), feeds);
}

TEST(ByteMapsTest, HighBitMapSameAsPortable) {
  for (uint32_t map = 0; map < 256; ++map) {
    uint64_t high_bits = 0;
    for (size_t i = 0; i < 8; ++i) high_bits |= uint64_t{(map >> i) & 1} << (8 * i + 7);
    ASSERT_EQ(HighBitMap(high_bits), map);
    ASSERT_EQ(HighBitMapPortable(high_bits), map);
  }
}

// Every byte at every place of texts of up to 63 bytes, each in a block of its own size.
TEST(ByteMapsTest, SpaceBitsSameAsPortable) {
  ForEachByteText(kSpaceMapLength - 1, 20000, [](const std::string& text) {
    const auto copy = ExactCopy(text);
    ASSERT_EQ(SpaceBits(copy.get(), text.size()), SpaceBitsPortable(copy.get(), text.size()))
        << text;
  });
}

// Every byte at every place of 64 bytes, for the bytes looked for most and for each byte value.
TEST(ByteMapsTest, MatchBitsSameAsPortable) {
  ForEachByteText(kMatchMapLength, 2000, [](const std::string& text) {
    if (text.size() != kMatchMapLength) return;
    const auto copy = ExactCopy(text);
    for (char c : {'\n', '\0', ' ', '\xff'}) {
      ASSERT_EQ(MatchBits64(copy.get(), c), MatchBits64Portable(copy.get(), c)) << text;
    }
  });
  std::mt19937 random(11);
  std::string text(kMatchMapLength, ' ');
  for (int c = 0; c < 256; ++c) {
    for (char& byte : text) byte = static_cast<char>(random() % 4 == 0 ? c : random());
    const auto wanted = static_cast<char>(c);
    ASSERT_EQ(MatchBits64(text.data(), wanted), MatchBits64Portable(text.data(), wanted)) << c;
  }
}

}  // namespace
}  // namespace zelk::bytes

#include "bytes/digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "bytes/loads.h"
#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

uint64_t WordOf(const std::string& text) {
  return LoadUpToEightPortable(text.data(), text.size());
}

TEST(DigitsTest, ReadsDigits) {
  EXPECT_EQ(DigitBytes(WordOf("1a2/3:9 ")), uint64_t{0x0080008000800080});
  EXPECT_EQ(DigitBytesPortable(WordOf("1a2/3:9 ")), uint64_t{0x0080008000800080});
  struct Case {
    std::string text;
    bool four_digits;
    uint32_t first, second;
  };
  const Case cases[] = {
      {"1234", true, 12, 34}, {"0000", true, 0, 0},  {"9999", true, 99, 99},
      {"0907", true, 9, 7},   {"12:4", false, 0, 0}, {"/000", false, 0, 0},
      {"999:", false, 0, 0},  {"12 4", false, 0, 0}, {"\xb0\x31\x32\x33", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto word = static_cast<uint32_t>(WordOf(c.text));
    EXPECT_EQ(AreFourDigits(word), c.four_digits) << c.text;
    EXPECT_EQ(AreFourDigitsPortable(word), c.four_digits) << c.text;
    if (!c.four_digits) continue;
    EXPECT_EQ(FourDigitPairs(word).first, c.first) << c.text;
    EXPECT_EQ(FourDigitPairs(word).second, c.second) << c.text;
    EXPECT_EQ(FourDigitPairsPortable(word).first, c.first) << c.text;
    EXPECT_EQ(FourDigitPairsPortable(word).second, c.second) << c.text;
    EXPECT_EQ(FourDigitsValue(word), c.first * 100 + c.second) << c.text;
  }
  EXPECT_EQ(DigitsValue(WordOf("12345678"), 8), 12345678u);
  EXPECT_EQ(DigitsValue(WordOf("1234567X"), 7), 1234567u);
  EXPECT_EQ(DigitsValue(WordOf("9"), 1), 9u);
  EXPECT_EQ(DigitsValuePortable(WordOf("00420"), 5), 420u);
  EXPECT_EQ(ShortDigitsValue(static_cast<uint32_t>(WordOf("0815")), 4), 815u);
  EXPECT_EQ(ShortDigitsValue(static_cast<uint32_t>(WordOf("43N2")), 2), 43u);
}

// Every byte at every place of eight bytes: the digit bytes, the test of four, and the values of
// the leading digits of every count.
TEST(DigitsTest, SameAsPortable) {
  zelk::testing::ForEachByteText(8, 20000, [](const std::string& text) {
    const uint64_t word = WordOf(text);
    ASSERT_EQ(DigitBytes(word), DigitBytesPortable(word)) << text;
    const auto low = static_cast<uint32_t>(word);
    ASSERT_EQ(AreFourDigits(low), AreFourDigitsPortable(low)) << text;
    if (AreFourDigitsPortable(low)) {
      ASSERT_EQ(FourDigitPairs(low).first, FourDigitPairsPortable(low).first) << text;
      ASSERT_EQ(FourDigitPairs(low).second, FourDigitPairsPortable(low).second) << text;
    }
    for (size_t count = 1; count <= 8 && IsDigitByte((word >> (8 * (count - 1))) & 0xff); ++count) {
      ASSERT_EQ(DigitsValue(word, count), DigitsValuePortable(word, count)) << text;
      if (count <= 4) {
        ASSERT_EQ(ShortDigitsValue(low, count), DigitsValuePortable(word, count)) << text;
      }
    }
  });
}

// Every number of four digits, and numbers of every count of digits at random.
TEST(DigitsTest, ValuesOfNumbers) {
  char text[9];
  for (uint32_t n = 0; n < 10000; ++n) {
    std::snprintf(text, sizeof text, "%04u", n);
    const uint32_t word = LoadLittle32(text);
    ASSERT_TRUE(AreFourDigits(word)) << text;
    ASSERT_EQ(FourDigitsValue(word), n) << text;
    ASSERT_EQ(ShortDigitsValue(word, 4), n) << text;
  }
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const uint32_t n = random() % 100000000;
    std::snprintf(text, sizeof text, "%08u", n);
    const uint64_t word = LoadLittle64(text);
    ASSERT_EQ(DigitBytes(word), kHighBits) << text;
    for (size_t count = 1; count <= 8; ++count) {
      ASSERT_EQ(DigitsValue(word, count), std::stoul(std::string(text, count))) << text;
    }
  }
}

}  // namespace
}  // namespace zelk::bytes

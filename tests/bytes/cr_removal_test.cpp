#include "bytes/cr_removal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

using zelk::testing::ExactCopy;

std::string Text(const unsigned char* begin, const unsigned char* end) {
  return std::string(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}

// The bytes kept by both forms, each run on its own copy of `text`.
void ExpectSameAsPortable(const std::string& text) {
  const auto fast = ExactCopy(text);
  const auto portable = ExactCopy(text);
  auto* fast_begin = reinterpret_cast<unsigned char*>(fast.get());
  auto* portable_begin = reinterpret_cast<unsigned char*>(portable.get());
  const unsigned char* fast_end = DropCarriageReturns(fast_begin, fast_begin + text.size());
  const unsigned char* portable_end =
      DropCarriageReturnsPortable(portable_begin, portable_begin + text.size());
  ASSERT_EQ(Text(fast_begin, fast_end), Text(portable_begin, portable_end)) << text;
}

TEST(CrRemovalTest, DropsEveryCr) {
  struct Case {
    std::string text, kept;
  };
  const Case cases[] = {
      {"", ""},
      {"\r", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"\r\r\rx\r", "x"},
      {std::string(15, 'a') + "\r\n" + std::string(15, 'b') + "\r\r\n",
       std::string(15, 'a') + "\n" + std::string(15, 'b') + "\n"},
  };
  for (const Case& c : cases) {
    for (auto drop : {DropCarriageReturns, DropCarriageReturnsPortable}) {
      std::string text = c.text;
      auto* begin = reinterpret_cast<unsigned char*>(text.data());
      const unsigned char* end = drop(begin, begin + text.size());
      EXPECT_EQ(Text(begin, end), c.kept) << c.text;
    }
  }
}

// Texts of up to 40 bytes with every byte at every place; then texts of up to 300 bytes with
// CRs from none to most, so that blocks of 16 hold none, one and several.
TEST(CrRemovalTest, SameAsPortable) {
  zelk::testing::ForEachByteText(40, 2000, ExpectSameAsPortable);
  std::mt19937 random(13);
  for (unsigned share : {0u, 1u, 4u, 16u, 48u, 64u}) {
    for (int n = 0; n < 2000; ++n) {
      std::string text(random() % 301, ' ');
      for (char& c : text) c = random() % 64 < share ? '\r' : static_cast<char>(random());
      ExpectSameAsPortable(text);
    }
  }
}

}  // namespace
}  // namespace zelk::bytes

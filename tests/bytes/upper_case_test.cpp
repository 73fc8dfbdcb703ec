#include "bytes/upper_case.h"

#include <gtest/gtest.h>

#include <string>

#include "support/byte_texts.h"

namespace zelk::bytes {
namespace {

using zelk::testing::ExactCopy;
using zelk::testing::ForEachByteText;

TEST(UpperCaseTest, ChangesOnlyAToZ) {
  struct Case {
    std::string text, upper;
    size_t nul;
  };
  const Case cases[] = {
      {"", "", 0},
      {"az`{AZ@[", "AZ`{AZ@[", 8},
      {"\xe1\xc1\xfa", "\xe1\xc1\xfa", 3},
      {std::string("dl1abc\0de", 9), std::string("DL1ABC\0DE", 9), 6},
      {std::string(20, 'q') + '\0', std::string(20, 'Q') + '\0', 20},
  };
  for (const Case& c : cases) {
    std::string text = c.text, portable = c.text;
    EXPECT_EQ(UpperCaseToNul(text.data(), text.size()), c.nul) << c.text;
    EXPECT_EQ(UpperCaseToNulPortable(portable.data(), portable.size()), c.nul) << c.text;
    EXPECT_EQ(text, c.upper);
    EXPECT_EQ(portable, c.upper);
  }
  std::string line = "dl1abc 14010 599 001  ABC\t" + std::string(10, 'x');
  const BlankMap map = UpperCaseAndMapBlanks(line.data(), line.size());
  EXPECT_EQ(line, "DL1ABC 14010 599 001  ABC\t" + std::string(10, 'X'));
  EXPECT_EQ(map.blanks, ~uint64_t{0} << 36 | 1 << 6 | 1 << 12 | 1 << 16 | 1 << 20 | 1 << 21);
  EXPECT_TRUE(map.has_controls);
}

// Every byte at every place of texts of up to 40 bytes, each in a block of its own size.
TEST(UpperCaseTest, SameAsPortable) {
  ForEachByteText(40, 20000, [](const std::string& text) {
    const size_t size = text.size();
    auto fast = ExactCopy(text);
    auto portable = ExactCopy(text);
    UpperCaseBytes(fast.get(), size);
    UpperCaseBytesPortable(portable.get(), size);
    ASSERT_EQ(std::string(fast.get(), size), std::string(portable.get(), size)) << text;
    fast = ExactCopy(text);
    portable = ExactCopy(text);
    ASSERT_EQ(UpperCaseToNul(fast.get(), size), UpperCaseToNulPortable(portable.get(), size))
        << text;
    ASSERT_EQ(std::string(fast.get(), size), std::string(portable.get(), size)) << text;
  });
}

// Every byte at every place of lines of 32 to 63 bytes.
TEST(UpperCaseTest, BlankMapSameAsPortable) {
  ForEachByteText(kBlankMapLongest, 20000, [](const std::string& text) {
    const size_t size = text.size();
    if (size < kBlankMapShortest) return;
    const auto fast = ExactCopy(text);
    const auto portable = ExactCopy(text);
    const BlankMap map = UpperCaseAndMapBlanks(fast.get(), size);
    const BlankMap expected = UpperCaseAndMapBlanksPortable(portable.get(), size);
    ASSERT_EQ(map.blanks, expected.blanks) << text;
    ASSERT_EQ(map.has_controls, expected.has_controls) << text;
    ASSERT_EQ(std::string(fast.get(), size), std::string(portable.get(), size)) << text;
  });
}

}  // namespace
}  // namespace zelk::bytes

#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zelk {
namespace {

// Every byte value at every place of texts of 0 to 40 characters, and a count that stops
// short: the letters a to z are changed there and nothing else anywhere.
TEST(AsciiCaseTest, UpperCasesOnlyTheLettersWithinTheCount) {
  for (size_t length = 0; length <= 40; ++length) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text;
      for (size_t i = 0; i < length; ++i) text += static_cast<char>((byte + 37 * i) % 256);
      for (size_t count : {length, length / 2, std::string::npos}) {
        std::string expected = text;
        for (size_t i = 0; i < expected.size() && i < count; ++i) {
          expected[i] = AsciiUpper(expected[i]);
        }
        std::string upper = text;
        UpperCaseAscii(upper, count);
        ASSERT_EQ(upper, expected) << "length " << length << ", byte " << byte;
      }
    }
  }
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiUpper('{'), '{');
  EXPECT_EQ(AsciiUpper('\xe9'), '\xe9');
}

// Texts of 0 to 40 characters with no NUL byte, one at each place, or two: the whole text is
// upper-cased and the count stops at the first NUL, as for a C string.
TEST(AsciiCaseTest, UpperCasesAllAndTellsTheFirstNul) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t first = 0; first <= length; ++first) {
      for (size_t second : {first, first + 1, length - 1}) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>("aZ\xe9{z`b "[i % 8]);
        if (first < length) text[first] = '\0';
        if (second < length && second >= first) text[second] = '\0';
        std::string expected = text;
        UpperCaseAscii(expected);
        std::string upper = text;
        const size_t count = UpperCaseToNul(upper.data(), upper.size());
        ASSERT_EQ(upper, expected) << "length " << length << ", NUL at " << first;
        ASSERT_EQ(count, std::min(length, first)) << "length " << length << ", NUL at " << first;
      }
    }
  }
}

}  // namespace
}  // namespace zelk

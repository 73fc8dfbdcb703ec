#include "input/tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "input/text_scanner.h"

namespace zelk {
namespace {

// Tokens 1 to 9 joined by "|".
std::string Dump(const Tokens& tokens) {
  std::string dump;
  for (size_t number = 1; number <= kMaxTokens; ++number) {
    if (number > 1) dump += '|';
    dump += tokens[number];
  }
  return dump;
}

TEST(TokensTest, SplitsIntoAtMostNineWords) {
  const std::string long_run = std::string(47, 'X') + "YZ";
  struct Case {
    std::string line;
    size_t count;
    std::string expected;
  };
  const Case cases[] = {
      {"80 15-MAR-01  12:34", 9, "80|15-MAR-01|12:34||||||"},
      {" A\tB\vC\fD  E ", 9, "A|B|C|D|E||||"},
      {"1 2 3 4 5 6 7 8 9 10", 9, "1|2|3|4|5|6|7|8|9"},
      {"1 2 3 4 5 6 7 8 9", 6, "1|2|3|4|5|6|||"},
      {long_run + " N0CALL", 9, std::string(47, 'X') + "|YZ|N0CALL||||||"},
      // Short enough that all the words asked for could not hold a run past 47, but with
      // fewer words than that; and just long enough for all of them to hold one.
      {std::string(48, 'X'), 3, std::string(47, 'X') + "|X|||||||"},
      {std::string(48, 'X') + " Y", 2, std::string(47, 'X') + "|X|||||||"},
      {std::string(47, 'X') + " Y", 2, std::string(47, 'X') + "|Y|||||||"},
      {"", 9, "||||||||"},
      {"   ", 9, "||||||||"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dump(SplitTokens(c.line, c.count)), c.expected) << "line: " << c.line;
  }
}

// Random lines, up to 80 characters with runs past 47, split as "%47s" reads word after word.
TEST(TokensTest, SplitsAsTheWordScanOverRandomLines) {
  static const char kAlphabet[] = " \t\v\f\rA1-:\xe9\x85";
  std::mt19937 random(1223);
  for (int i = 0; i < 100000; ++i) {
    std::string line;
    const size_t length = random() % 81;
    while (line.size() < length) {
      const bool long_run = random() % 8 == 0;
      size_t run = long_run ? 40 + random() % 20 : random() % 4;
      for (; run > 0; --run) line += kAlphabet[5 + random() % (sizeof kAlphabet - 6)];
      line += kAlphabet[random() % (long_run ? 5 : sizeof kAlphabet - 1)];
    }
    const size_t count = 1 + random() % kMaxTokens;
    Tokens expected;
    TextScanner scan(line);
    for (size_t number = 1; number <= count; ++number) {
      std::string_view word;
      if (!scan.ReadWord(kMaxTokenLength, &word)) break;
      expected.Set(number, word);
      expected.found = number;
    }
    const Tokens tokens = SplitTokens(line, count);
    ASSERT_EQ(Dump(tokens), Dump(expected)) << "line: " << line << ", count " << count;
    ASSERT_EQ(tokens.found, expected.found) << "line: " << line;
    // Naming the words to be read: those and the empty ones after the last found are the same.
    const auto read = static_cast<uint32_t>(random());
    const Tokens some = SplitTokens(line, LineSpaceBits(line), count, read);
    ASSERT_EQ(some.found, expected.found) << "line: " << line;
    for (size_t number = 1; number <= kMaxTokens; ++number) {
      if (((read >> number) & 1) != 0 || number > expected.found) {
        ASSERT_EQ(some[number], expected[number]) << "line: " << line << ", word " << number;
      }
    }
  }
}

}  // namespace
}  // namespace zelk

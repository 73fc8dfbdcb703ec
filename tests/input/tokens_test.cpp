#include "input/tokens.h"

#include <gtest/gtest.h>

#include <string>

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
      {"", 9, "||||||||"},
      {"   ", 9, "||||||||"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dump(SplitTokens(c.line, c.count)), c.expected) << "line: " << c.line;
  }
}

}  // namespace
}  // namespace zelk

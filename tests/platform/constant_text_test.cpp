#include "platform/constant_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zelk {
namespace {

// Made when compiled, as the tables that hold them need.
constexpr auto kJoined =
    JoinTexts(TextOf("log types "), DecimalTextOf<1>(), TextOf(" to "), DecimalTextOf<12>());
static_assert(kJoined.view() == "log types 1 to 12");

TEST(ConstantTextTest, NumbersAreWrittenAsPrintfWritesThem) {
  const auto printed = [](unsigned number) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", number);
    return std::string(text);
  };
  EXPECT_EQ(DecimalTextOf<0>().view(), printed(0));
  EXPECT_EQ(DecimalTextOf<9>().view(), printed(9));
  EXPECT_EQ(DecimalTextOf<10>().view(), printed(10));
  EXPECT_EQ(DecimalTextOf<99>().view(), printed(99));
  EXPECT_EQ(DecimalTextOf<100>().view(), printed(100));
  EXPECT_EQ(DecimalTextOf<4294967295u>().view(), printed(4294967295u));
}

TEST(ConstantTextTest, JoinsTextsAndClosesThemWithANul) {
  EXPECT_EQ(kJoined.view(), "log types 1 to 12");
  EXPECT_EQ(std::string(kJoined.chars), "log types 1 to 12");
  EXPECT_EQ(TextOf("").view(), "");
  EXPECT_EQ(JoinTexts(TextOf(""), TextOf("a")).view(), "a");
}

}  // namespace
}  // namespace zelk

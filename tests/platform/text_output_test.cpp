#include "platform/text_output.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

TEST(TextOutputTest, PrintfAppendsWhatSnprintfWrites) {
  const std::string long_text(3000, 'x');
  StringOutput out;
  EXPECT_TRUE(out.Printf("%s", ""));
  EXPECT_TRUE(out.Printf("%02d-%4.1f|%-5s|\n", 7, 3.45, "ab"));
  EXPECT_TRUE(out.Printf("[%s]\n", long_text.c_str()));
  EXPECT_EQ(out.text(), "07- 3.5|ab   |\n[" + long_text + "]\n");
}

}  // namespace
}  // namespace zelk

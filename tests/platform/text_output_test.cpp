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

// An output that has only Append, as outputs outside this folder do.
class PlainOutput final : public TextOutput {
 public:
  bool Append(std::string_view text) override {
    text_.append(text);
    return ok;
  }
  bool ok = true;
  std::string text_;
};

TEST(TextOutputTest, AppendLineAddsALineEnd) {
  PlainOutput plain;
  StringOutput string;
  for (TextOutput* out : {static_cast<TextOutput*>(&plain), static_cast<TextOutput*>(&string)}) {
    EXPECT_TRUE(out->AppendLine("a b"));
    EXPECT_TRUE(out->AppendLine(""));
  }
  EXPECT_EQ(plain.text_, "a b\n\n");
  EXPECT_EQ(string.text(), "a b\n\n");
  plain.ok = false;
  EXPECT_FALSE(plain.AppendLine("c"));
}

}  // namespace
}  // namespace zelk

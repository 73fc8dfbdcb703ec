#include "platform/text_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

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

// Writes `line` in the room that BeginLine gives and ends it there.
void LineInPlace(TextOutput& out, std::string_view line) {
  char* room = out.BeginLine();
  std::memcpy(room, line.data(), line.size());
  out.EndLine(room + line.size());
}

TEST(TextOutputTest, AppendLineAndLinesBuiltInPlaceAddALineEnd) {
  const std::string longest(TextOutput::kLineRoom, 'y');
  PlainOutput plain;
  StringOutput string;
  for (TextOutput* out : {static_cast<TextOutput*>(&plain), static_cast<TextOutput*>(&string)}) {
    EXPECT_TRUE(out->AppendLine("a b"));
    EXPECT_TRUE(out->AppendLine(""));
    LineInPlace(*out, "c");
    EXPECT_TRUE(out->Append("d"));
    LineInPlace(*out, "");
    LineInPlace(*out, longest);
  }
  const std::string expected = "a b\n\nc\nd\n" + longest + "\n";
  EXPECT_EQ(plain.text_, expected);
  EXPECT_EQ(string.text(), expected);
  plain.ok = false;
  EXPECT_FALSE(plain.AppendLine("c"));
}

}  // namespace
}  // namespace zelk

#include "input/line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_text_file.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

// Reads `content` from a real file the way the log reader does and dumps each line with
// its number: "1:A|2:B|".
std::string ReadLines(const std::string& content) {
  testing::TempFolder folder;
  folder.Write("LOG.IN", content);
  DosTextReader file;
  EXPECT_TRUE(file.Open(folder.File("LOG.IN")));
  LineReader reader(file);
  std::string dump;
  while (!reader.at_end()) {
    reader.ReadLine();
    if (reader.at_end() && reader.line().empty()) break;
    dump += std::to_string(reader.line_number()) + ":" + std::string(reader.line()) + "|";
  }
  return dump;
}

TEST(LineReaderTest, ReadsAwkwardFiles) {
  using namespace std::string_literals;
  const std::string full(230, 'a');
  struct Case {
    std::string content;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"A\nB", "1:A|2:B|"},  // no line end after the last line
      {"A\nB\n", "1:A|2:B|"},
      {"A\r\nB\r\n", "1:A|2:B|"},
      {"A\rB\n\r\r\nC", "1:AB|3:C|"},  // every CR is dropped
      {"\n\nA\n\n\nB\n\n", "3:A|6:B|"},
      {" \nB", "1: |2:B|"},
      {full + "\nB", "1:" + full + "|2:B|"},
      {full + "x\nB", "1:" + full + "|1:x|2:B|"},
      {full + full + "xy", "1:" + full + "|1:" + full + "|1:xy|"},
      {"A\nB\x1a"
       "C\nD\n",
       "1:A|2:B|"},  // Ctrl-Z ends the file
      {"\x1a"
       "A\n",
       ""},
      {"A\0B\nC"s, "1:A|2:C|"},  // a NUL byte ends the line as the line check sees it
      {"\0\nA"s, "1:|2:A|"},
      {"\xff\xe9\n", "1:\xff\xe9|"},  // a byte 255 is no end of file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLines(c.content), c.expected) << "content: " << c.content;
  }
}

}  // namespace
}  // namespace zelk

#include "input/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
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
    // The characters in place, NUL bytes too, as a string, and cut at the first NUL.
    const std::span<char> text = reader.text();
    const std::string whole(text.begin(), text.end());
    EXPECT_EQ(reader.line(), std::string_view(whole).substr(0, whole.find('\0')));
    EXPECT_EQ(reader.mutable_line(), whole);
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

// The lines of `content` read one character at a time, the plain way, as the reference for the
// reader's runs taken from whole blocks.
std::string ModelLines(const std::string& content) {
  std::string text = content.substr(0, content.find('\x1a'));
  std::erase(text, '\r');
  size_t pos = 0;
  auto get = [&]() { return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : -1; };
  int look_ahead = get();
  int line_number = 1;
  std::string dump;
  while (look_ahead != -1) {
    std::string line;
    while (look_ahead == '\n') {
      ++line_number;
      look_ahead = get();
    }
    while (look_ahead != '\n' && look_ahead != -1 && line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(look_ahead));
      look_ahead = get();
    }
    line = line.substr(0, line.find('\0'));
    if (look_ahead == -1 && line.empty()) break;
    dump += std::to_string(line_number) + ":" + line + "|";
  }
  return dump;
}

// Random files of several reads each: lines of every length up to beyond the longest, CR LF
// and lone CR or LF ends, runs of CRs, NUL bytes and now and then a Ctrl-Z.
TEST(LineReaderTest, ReadsLinesAcrossBlocksAsOneCharacterAtATime) {
  std::mt19937 random(230);
  for (int file = 0; file < 12; ++file) {
    std::string content;
    while (content.size() < 400000) {
      int length =
          random() % 4 == 0 ? static_cast<int>(random() % 700) : static_cast<int>(random() % 70);
      for (int i = 0; i < length; ++i) {
        static const char kBytes[] = {'a', 'b', ' ', '\0', '\xff', '\r', 'Z'};
        content += kBytes[random() % 100 < 94 ? random() % 3 : random() % sizeof kBytes];
      }
      switch (random() % 8) {
        case 0:
          content += '\n';
          break;
        case 1:
          content += '\r';
          break;
        case 2:
          content += std::string(random() % 5000, '\r');
          break;
        case 3:
          content += "\n\n\n";
          break;
        default:
          content += "\r\n";
      }
    }
    if (file % 3 == 0) content[random() % content.size()] = '\x1a';
    SCOPED_TRACE("file " + std::to_string(file));
    EXPECT_EQ(ReadLines(content), ModelLines(content));
  }
}

}  // namespace
}  // namespace zelk

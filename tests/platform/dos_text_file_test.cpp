#include "platform/dos_text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Everything that the reader hands out for `content`, up to its end.
std::string ReadAll(const std::string& content) {
  TempFolder folder;
  folder.Write("TEXT.TXT", content);
  DosTextReader reader;
  if (!reader.Open(folder.File("TEXT.TXT"))) return "<not opened>";
  std::string text;
  for (int c = reader.Get(); c != DosTextReader::kEnd; c = reader.Get()) {
    text.push_back(static_cast<char>(c));
  }
  if (reader.Get() != DosTextReader::kEnd) text += "<read past the end>";
  return text;
}

TEST(DosTextReaderTest, ReadsMsDosText) {
  const std::string block(300000, 'x');  // longer than two reads
  const std::string crs(300000, '\r');
  struct Case {
    std::string content;
    std::string text;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r\r\n", "ab\n"},
      {"a\nb\x1a"
       "c\nd",
       "a\nb"},
      {"\x1a"
       "after",
       ""},
      {std::string("a\0\xff\n", 4), std::string("a\0\xff\n", 4)},
      {block + "\r\n" + block, block + "\n" + block},
      {block + "\x1a" + block, block},
      {crs + "a" + crs + "\n" + crs, "a\n"},  // whole reads of nothing but CRs
      {crs + "\x1a" + block, ""},
  };
  for (const Case& c : cases) {
    std::string text = ReadAll(c.content);
    EXPECT_EQ(text.size(), c.text.size()) << c.content.substr(0, 20);
    EXPECT_EQ(text, c.text) << c.content.substr(0, 20);
  }
}

// One or two CRs at every place of a text of three blocks of sixteen and a bit, so that each
// lands at each place of a block, alone or with another in the same block or the next.
TEST(DosTextReaderTest, DropsCarriageReturnsAtEveryPlace) {
  std::string plain;
  for (int i = 0; i < 50; ++i) plain += static_cast<char>('a' + i % 26);
  for (size_t first = 0; first <= plain.size(); ++first) {
    for (size_t second = first; second <= plain.size() && second <= first + 17; ++second) {
      std::string content = plain;
      content.insert(second, 1, '\r');
      if (second != first) content.insert(first, 1, '\r');
      ASSERT_EQ(ReadAll(content), plain) << "CRs before " << first << " and " << second;
    }
  }
}

TEST(DosTextReaderTest, OpensNoFolderAndNoMissingFile) {
  TempFolder folder;
  ASSERT_EQ(mkdir(folder.File("LOGS").c_str(), 0777), 0);
  DosTextReader reader;
  EXPECT_FALSE(reader.Open(folder.File("LOGS")));
  EXPECT_EQ(reader.Get(), DosTextReader::kEnd);
  EXPECT_FALSE(reader.Open(folder.File("MISSING.TXT")));
  EXPECT_EQ(reader.Get(), DosTextReader::kEnd);
}

TEST(DosTextReaderTest, ReopeningStartsAfresh) {
  TempFolder folder;
  folder.Write("A.TXT",
               "a\x1a"
               "rest");
  folder.Write("B.TXT", "b");
  DosTextReader reader;
  ASSERT_TRUE(reader.Open(folder.File("A.TXT")));
  EXPECT_EQ(reader.Get(), 'a');
  EXPECT_EQ(reader.Get(), DosTextReader::kEnd);
  ASSERT_TRUE(reader.Open(folder.File("B.TXT")));
  EXPECT_EQ(reader.Get(), 'b');
  EXPECT_EQ(reader.Get(), DosTextReader::kEnd);
}

}  // namespace
}  // namespace zelk

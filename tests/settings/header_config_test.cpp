#include "settings/header_config.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/command_line.h"
#include "settings/config_file.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// The header lines and the problems, one a line ("3: NAME: why"), after reading `content` as
// RORERO.CFG into `header`.
std::string Read(const std::string& content, const HeaderMarks& marks, CabrilloHeader header = {}) {
  TempFolder folder;
  folder.Write("RORERO.CFG", content);
  std::string text;
  for (const HeaderConfigProblem& problem :
       ReadHeaderConfig(folder.File("rorero.cfg"), marks, header)) {
    text += std::to_string(problem.line_number) + ": " + std::string(problem.tag) + ": " +
            problem.why + "\n";
  }
  for (const HeaderTag& row : HeaderTags()) {
    for (const std::string& line : HeaderLines(header, row)) text += line + "\n";
  }
  return text;
}

struct Case {
  std::string content;
  std::string result;
};

const std::string kLong(224, 'x');  // "I SOAPBOX " and this make a line of 234 characters

const Case kCases[] = {
    {"I CATEGORY-OPERATOR SINGLE-OP\nI NAME Ann Smith\nI SOAPBOX Great fun\n",
     "CATEGORY-OPERATOR: SINGLE-OP\nNAME: Ann Smith\nSOAPBOX: Great fun\n"},
    // The key as zelk sees it: any case, after "I" and one blank; the value keeps its case
    // and inner blanks, categories are upper-cased.
    {"i category-power low\ni name  Ann  van Dijk  \r\n",
     "CATEGORY-POWER: LOW\nNAME: Ann  van Dijk\n"},
    {"I  NAME\tAnn\n", "NAME: Ann\n"},
    {"I\tNAME Ann\n I NAME Ann\nINAME Ann\nI NAMES Ann\n; I NAME Ann\nX NAME Ann\n", ""},
    {"I NAME: Ann\nI CATEGORY-MODE SSB\nI CALLSIGN N0CALL\n", ""},
    // zelk's own lines are not header lines, and the other way round.
    {"I CALL n0call\nI QTH 43N23E\nI NAME Ann\n", "NAME: Ann\n"},
    // A tag that does not repeat takes the last line; one that repeats, every line.
    {"I NAME Ann\nI ADDRESS Main Street 1\nI NAME Bob\nI ADDRESS Rotterdam\n",
     "NAME: Bob\nADDRESS: Main Street 1\nADDRESS: Rotterdam\n"},
    {"I SOAPBOX Great fun\n\n\nI SOAPBOX 73\x1aI SOAPBOX after the end\n",
     "SOAPBOX: Great fun\nSOAPBOX: 73\n"},
    // Only the first 75 characters are upper-cased: a key that goes past them is not found.
    {"I" + std::string(70, ' ') + "name Ann\n", "NAME: Ann\n"},
    {"I" + std::string(71, ' ') + "name Ann\n", ""},
    {"I" + std::string(71, ' ') + "namE Ann\n", "NAME: Ann\n"},
    // The line ends at a NUL byte, as zelk reads it.
    {std::string("I NAME Ann\0 Smith\n", 18), "NAME: Ann\n"},
    {std::string("I NAME \0Ann\n", 12), "1: NAME: the value is empty\n"},
    // A line longer than zelk reads at once goes on in the value.
    {"I SOAPBOX " + kLong + "\nI NAME Ann\n", "NAME: Ann\nSOAPBOX: " + kLong + "\n"},
    {std::string(230, ';') + "I NAME Ann\n", "NAME: Ann\n"},
    // A refused value is named with its line and changes nothing.
    {"I CATEGORY-POWER LOW\nI CATEGORY-POWER LOWW\nI NAME\nI EMAIL ann\n",
     "2: CATEGORY-POWER: \"LOWW\" is not HIGH, LOW or QRP\n3: NAME: the value is empty\n"
     "4: EMAIL: \"ann\" is not an e-mail address\nCATEGORY-POWER: LOW\n"},
    {"I NAME Ann\tSmith\n", "1: NAME: \"Ann\tSmith\" holds a control character\n"},
    {"", ""},
};

TEST(HeaderConfigTest, ReadsHeaderLinesAsZelkReadsItsOwn) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Read(c.content, HeaderMarks{}), c.result) << c.content;
  }
}

TEST(HeaderConfigTest, CommandLineWins) {
  CabrilloHeader given;
  HeaderMarks marks;
  for (const auto& [tag, value] :
       {std::pair{"NAME", "Bob"}, {"SOAPBOX", "From the command line"}}) {
    SetHeaderValue(given, *FindHeaderTag(tag), value);
    marks.set(HeaderTagIndex(*FindHeaderTag(tag)));
  }
  // Not even a refused value of a tag that the command line gave is named.
  EXPECT_EQ(Read("I NAME Ann\nI SOAPBOX Great fun\nI SOAPBOX 73\nI CATEGORY-POWER QRP\n"
                 "I NAME\n",
                 marks, given),
            "CATEGORY-POWER: QRP\nNAME: Bob\nSOAPBOX: From the command line\n");
}

TEST(HeaderConfigTest, ZelkReadsTheSameFileAsBefore) {
  TempFolder folder;
  folder.Write("RORERO.CFG", "I NAME Ann\nI CALL n0call\nI SOAPBOX I LOGTYPE 4\n");
  RunSettings settings;
  CoordinateParser coordinates;
  ReadConfigFile(folder.File("RORERO.CFG"), CommandLineMarks{}, settings, coordinates);
  EXPECT_EQ(settings.own_call, "N0CALL");
  EXPECT_EQ(settings.log_type, RunSettings().log_type);
}

TEST(HeaderConfigTest, MissingFileChangesNothing) {
  TempFolder folder;
  CabrilloHeader header;
  SetHeaderValue(header, *FindHeaderTag("NAME"), "Ann");
  const CabrilloHeader before = header;
  EXPECT_TRUE(ReadHeaderConfig(folder.File("RORERO.CFG"), HeaderMarks{}, header).empty());
  EXPECT_EQ(header, before);
}

}  // namespace
}  // namespace zelk

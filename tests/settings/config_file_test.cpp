#include "settings/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/settings_dump.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::ChangedSettings;
using testing::TempFolder;

// The settings after reading `content` as the configuration file, with no marks set.
std::string SettingsAfter(const std::string& content) {
  TempFolder folder;
  folder.Write("RORERO.CFG", content);
  RunSettings settings;
  CoordinateParser coordinates;
  ReadConfigFile(folder.File("RORERO.CFG"), CommandLineMarks{}, settings, coordinates);
  return ChangedSettings(settings);
}

struct Case {
  std::string content;
  std::string changes;
};

const Case kCases[] = {
    {"I LOGTYPE 3\n", "LOGTYPE=3"},
    {"i logtype 3\n", "LOGTYPE=3"},
    {" I LOGTYPE 3\n", ""},
    {"ILOGTYPE 3\n", ""},
    {"I\tLOGTYPE 3\n", ""},
    {"I LOGTYPES 3\n", ""},
    {"; I LOGTYPE 3\n", ""},
    {"I LOGTYPE X\n", ""},
    {"I LOGTYPE 99999\n", ""},
    {"I LOGTYPE 3\tcomment words\n", "LOGTYPE=3"},
    {"I QTH 55N37E\n", "QTH=55/37"},
    {"I QTH 55N 37E\n", "QTH=55/37"},
    {"I QTH 55 N 37 E\n", "QTH=55/37"},
    {"I\tQTH 55N37E\n", ""},
    {"I QTH 33 S 70 W\n", "QTH=-33/-70"},
    {"I QTH 55N37E\nI QTH 43N\n", "QTH=55/37"},
    {"I TIME -10800\n", "TIME=-10800"},
    {"I TIME 3\n", "TIME=3"},
    {"I TIME abc\n", ""},
    {"I CALL n0call\n", "CALL=N0CALL"},
    {"I ZELK zk1\n", "ZELK=ZK1"},
    {"I INPUT contest.log\n", "INPUT=CONTEST.LOG"},
    {"I OUTPUT A.OUT\nI OUTPUT B.OUT\n", "OUTPUT=B.OUT"},
    {"I OUTPUT A.OUT\r\n\r\n\nI OUTPUT B.OUT\r\n", "OUTPUT=B.OUT"},
    {"I LOGTYPE 4", "LOGTYPE=4"},
    {"I CALL\n", "CALL="},
    {"I INPUT\n", "INPUT="},
    // The first 75 characters are upper-cased, the rest keeps its case.
    {"I CALL" + std::string(69, ' ') + "n0call\n", "CALL=n0call"},
    {"I CALL" + std::string(64, ' ') + "abcdefghij\n", "CALL=ABCDEfghij"},
    // A word of more than 47 characters is split; the rest becomes the next value.
    {"I CALL " + std::string(50, 'k') + "\n", "CALL=" + std::string(47, 'K')},
    // A line of more than 230 characters goes on as the next line.
    {std::string(230, ';') + "I LOGTYPE 3\n", "LOGTYPE=3"},
    {"I CALL x\x1aI LOGTYPE 3\n", "CALL=X"},
};

TEST(ConfigFileTest, SetsSettingsFromItsLines) {
  for (const Case& c : kCases) {
    EXPECT_EQ(SettingsAfter(c.content), c.changes) << c.content;
  }
}

TEST(ConfigFileTest, MissingFileChangesNothing) {
  TempFolder folder;
  RunSettings settings;
  CoordinateParser coordinates;
  ReadConfigFile(folder.File("RORERO.CFG"), CommandLineMarks{}, settings, coordinates);
  EXPECT_EQ(ChangedSettings(settings), "");
}

TEST(ConfigFileTest, CommandLineWins) {
  TempFolder folder;
  folder.Write("RORERO.CFG",
               "I LOGTYPE 5\nI QTH 10N10E\nI TIME 60\nI ZELK ZK1\nI CALL X\n"
               "I INPUT SOMEFILE\nI OUTPUT OTHER.OUT\n");
  struct MarkCase {
    std::vector<const char*> argv;
    std::string changes;
  };
  const MarkCase cases[] = {
      {{"zelk", "/L:2"},
       "CALL=X INPUT=SOMEFILE LOGTYPE=2 OUTPUT=OTHER.OUT QTH=10/10 ZELK=ZK1 TIME=60"},
      // A mark set by a value that could not be read still blocks the key.
      {{"zelk", "/L:X", "/Q:43N", "/T:abc"}, "CALL=X INPUT=SOMEFILE OUTPUT=OTHER.OUT ZELK=ZK1"},
      {{"zelk", "/c:a", "/i:b", "/l:3", "/o:c", "/q:1n2e", "/r:d", "/t:4"},
       "CALL=A INPUT=B LOGTYPE=3 OUTPUT=C QTH=1/2 ZELK=D TIME=4"},
  };
  for (const MarkCase& c : cases) {
    RunSettings settings;
    CommandLineMarks marks;
    CoordinateParser coordinates;
    ReadCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), settings, marks, coordinates);
    ReadConfigFile(folder.File("RORERO.CFG"), marks, settings, coordinates);
    EXPECT_EQ(ChangedSettings(settings), c.changes) << c.argv[1];
  }
}

}  // namespace
}  // namespace zelk

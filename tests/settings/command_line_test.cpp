#include "settings/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_dump.h"

namespace zelk {
namespace {

using testing::ChangedSettings;
using testing::SetMarks;

struct Case {
  std::vector<std::string> arguments;
  std::string changes;
  std::string marks;
};

const Case kCases[] = {
    {{}, "", ""},
    {{"/L:"}, "", ""},
    {{"/l:2"}, "LOGTYPE=2", "L"},
    {{"/L:2"}, "LOGTYPE=2", "L"},
    {{"/LOG:2"}, "", ""},
    {{"-L:2"}, "", ""},
    {{"/X:1"}, "", ""},
    {{"/c:n0call"}, "CALL=N0CALL", "C"},
    {{"/o:result.txt"}, "OUTPUT=RESULT.TXT", "O"},
    {{"/i:contest.log"}, "INPUT=CONTEST.LOG", "I"},
    {{"/r:zk1"}, "ZELK=ZK1", "R"},
    {{"/T:-3600"}, "TIME=-3600", "T"},
    {{"/t:2.5e1"}, "TIME=25", "T"},
    {{"/Q:55N37E"}, "QTH=55/37", "Q"},
    {{"/Q:33S70W"}, "QTH=-33/-70", "Q"},
    {{"/q:33s70w"}, "QTH=-33/-70", "Q"},
    {{"/C:A1", "/C:B2"}, "CALL=B2", "C"},
    {{"/L:3", "/L:X"}, "LOGTYPE=3", "L"},
    {{"/L:X"}, "", "L"},
    {{"/L:99999"}, "", "L"},
    {{"/L:-32768"}, "LOGTYPE=-32768", "L"},
    {{"/L:4abc"}, "LOGTYPE=4", "L"},
    {{"/T:abc"}, "", "T"},
    {{"/Q:43N"}, "", "Q"},
    {{"/Q:55N37E", "/Q:N10E"}, "QTH=55/37", "Q"},
    {{"/c:x", "junk", "/o:a", "/z:1", "/l:9"}, "CALL=X LOGTYPE=9 OUTPUT=A", "CLO"},
    {{"/I:" + std::string(140, 'a')}, "INPUT=" + std::string(140, 'A'), "I"},
    {{"/C:" + std::string(60, 'k')}, "CALL=" + std::string(60, 'K'), "C"},
};

TEST(CommandLineTest, SetsSettingsAndMarks) {
  for (const Case& c : kCases) {
    std::vector<const char*> argv = {"zelk"};
    for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
    RunSettings settings;
    CommandLineMarks marks;
    CoordinateParser coordinates;
    ReadCommandLine(static_cast<int>(argv.size()), argv.data(), settings, marks, coordinates);
    std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(ChangedSettings(settings), c.changes) << label;
    EXPECT_EQ(SetMarks(marks), c.marks) << label;
  }
}

}  // namespace
}  // namespace zelk

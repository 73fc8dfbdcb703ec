#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/settings_dump.h"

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
    {{"/l:2"}, "log_type=2", "L"},
    {{"/L:2"}, "log_type=2", "L"},
    {{"/LOG:2"}, "", ""},
    {{"-L:2"}, "", ""},
    {{"/X:1"}, "", ""},
    {{"/c:n0call"}, "own_call=N0CALL", "C"},
    {{"/o:result.txt"}, "output_file=RESULT.TXT", "O"},
    {{"/i:contest.log"}, "input_file=CONTEST.LOG", "I"},
    {{"/r:zk1"}, "special_alias=ZK1", "R"},
    {{"/T:-3600"}, "time_offset=-3600", "T"},
    {{"/t:2.5e1"}, "time_offset=25", "T"},
    {{"/Q:55N37E"}, "own_position=55/37", "Q"},
    {{"/Q:33S70W"}, "own_position=-33/-70", "Q"},
    {{"/q:33s70w"}, "own_position=-33/-70", "Q"},
    {{"/C:A1", "/C:B2"}, "own_call=B2", "C"},
    {{"/L:3", "/L:X"}, "log_type=3", "L"},
    {{"/L:X"}, "", "L"},
    {{"/L:99999"}, "", "L"},
    {{"/L:-32768"}, "log_type=-32768", "L"},
    {{"/L:4abc"}, "log_type=4", "L"},
    {{"/T:abc"}, "", "T"},
    {{"/Q:43N"}, "", "Q"},
    {{"/Q:55N37E", "/Q:N10E"}, "own_position=55/37", "Q"},
    {{"/c:x", "junk", "/o:a", "/z:1", "/l:9"}, "output_file=A own_call=X log_type=9", "CLO"},
    {{"/I:" + std::string(140, 'a')}, "input_file=" + std::string(140, 'A'), "I"},
    {{"/C:" + std::string(60, 'k')}, "own_call=" + std::string(60, 'K'), "C"},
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

#include "settings/command_line.h"

#include <string>

#include "platform/ascii_case.h"

namespace zelk {

namespace {
constexpr size_t kShortestOption = 4;
constexpr size_t kValueStart = 3;  // after "/X:"
}  // namespace

void ReadCommandLine(int argc, const char* const* argv, RunSettings& settings,
                     CommandLineMarks& marks, CoordinateParser& coordinates) {
  for (int i = 1; i < argc; ++i) {
    std::string argument(argv[i]);
    if (argument.size() < kShortestOption) continue;
    UpperCaseAscii(argument);
    if (argument[0] != '/' || argument[2] != ':') continue;
    size_t row = FindSettingByLetter(argument[1]);
    if (row == kNoSetting) continue;
    kSettings[row].apply(std::string_view(argument).substr(kValueStart), settings, coordinates);
    marks.set(row);
  }
}

}  // namespace zelk

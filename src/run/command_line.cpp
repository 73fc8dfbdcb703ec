#include "run/command_line.h"

#include <cstring>
#include <string>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"

namespace zelk {

namespace {
constexpr size_t kShortestOption = 4;
}

void SetLogType(std::string_view text, RunSettings& settings) {
  int64_t value;
  if (TextScanner(text).ReadInteger(&value) && FitsInt16(value)) {
    settings.log_type = static_cast<int16_t>(value);
  }
}

void SetTimeOffset(std::string_view text, RunSettings& settings) {
  float value;
  if (TextScanner(text).ReadFloat(&value)) settings.time_offset = value;
}

void SetOwnPosition(std::string_view text, RunSettings& settings, CoordinateParser& coordinates) {
  if (coordinates.Parse(text)) {
    settings.own_latitude = coordinates.latitude;
    settings.own_longitude = coordinates.longitude;
  }
}

void ReadCommandLine(int argc, const char* const* argv, RunSettings& settings,
                     CommandLineMarks& marks, CoordinateParser& coordinates) {
  for (int i = 1; i < argc; ++i) {
    std::string argument(argv[i]);
    if (argument.size() < kShortestOption) continue;
    UpperCaseAscii(argument);
    if (argument[0] != '/' || argument[2] != ':') continue;
    std::string value = argument.substr(3);
    switch (argument[1]) {
      case 'C':
        settings.own_call = value;
        marks.C = 1;
        break;
      case 'I':
        settings.input_file = value;
        marks.I = 1;
        break;
      case 'L':
        SetLogType(value, settings);
        marks.L = 1;
        break;
      case 'O':
        settings.output_file = value;
        marks.O = 1;
        break;
      case 'Q':
        SetOwnPosition(value, settings, coordinates);
        marks.Q = 1;
        break;
      case 'R':
        settings.special_alias = value;
        marks.R = 1;
        break;
      case 'T':
        SetTimeOffset(value, settings);
        marks.T = 1;
        break;
      default:
        break;
    }
  }
}

}  // namespace zelk

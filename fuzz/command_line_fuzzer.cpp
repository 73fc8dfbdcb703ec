// Reads a fuzzed command line: the input split at NUL bytes gives the arguments. A setting is
// marked exactly when an argument of at least 4 characters has "/", its letter and ":"; an
// unmarked setting keeps its value; a name or call is the last such option's value, upper-cased
// and whole; reading the same arguments again changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/ascii_case.h"
#include "settings/command_line.h"
#include "settings/setting_table.h"

namespace {

using namespace zelk;

constexpr size_t kMostArguments = 64;

bool IsNameSetting(char letter) {
  return letter == 'C' || letter == 'I' || letter == 'O' || letter == 'R';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"zelk"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < text.size() && arguments.size() <= kMostArguments;) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  const RunSettings defaults;
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
  ReadCommandLine(argc, argv.data(), settings, marks, coordinates);
  RunSettings again = settings;
  CommandLineMarks marks_again;
  ReadCommandLine(argc, argv.data(), again, marks_again, coordinates);
  FUZZ_CHECK(marks_again == marks, "the same arguments set the same marks");

  for (size_t row = 0; row < kSettingCount; ++row) {
    const Setting& setting = kSettings[row];
    bool given = false;
    std::string last_value;
    for (size_t i = 1; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (argument.size() >= 4 && argument[0] == '/' && argument[2] == ':' &&
          AsciiUpper(argument[1]) == setting.letter) {
        given = true;
        last_value = argument.substr(3);
      }
    }
    UpperCaseAscii(last_value);
    const std::string value = setting.show(settings);
    FUZZ_CHECK(marks.test(row) == given, "a setting is marked exactly when an option gives it");
    if (!given) FUZZ_CHECK(value == setting.show(defaults), "an unmarked setting keeps its value");
    if (given && IsNameSetting(setting.letter)) {
      FUZZ_CHECK(value == last_value, "a name is the last option's value, upper-cased, whole");
    }
    FUZZ_CHECK(setting.show(again) == value, "reading the arguments again changes nothing");
  }
  return 0;
}

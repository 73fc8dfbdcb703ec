// Reads a fuzzed configuration file: the first byte gives the command-line marks (one bit per
// setting), the rest is RORERO.CFG. A marked setting keeps its value; every other setting
// ends as it does with no marks at all; reading the same file again changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "settings/config_file.h"
#include "settings/setting_table.h"
#include "work_folder.h"

using namespace zelk;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WorkFolder::Get().SetUp(argc, argv);
  WorkFolder::Get().RemoveAtExit({kConfigFileName});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  WorkFolder::Get().Enter();
  {
    std::ofstream out(kConfigFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  const CommandLineMarks marks(data[0]);
  const RunSettings defaults;

  RunSettings settings;
  CoordinateParser coordinates;
  ReadConfigFile(kConfigFileName, marks, settings, coordinates);
  RunSettings unmarked;
  CoordinateParser unmarked_coordinates;
  ReadConfigFile(kConfigFileName, CommandLineMarks{}, unmarked, unmarked_coordinates);
  RunSettings again = settings;
  ReadConfigFile(kConfigFileName, marks, again, coordinates);
  WorkFolder::Get().Leave();

  for (size_t row = 0; row < kSettingCount; ++row) {
    const Setting& setting = kSettings[row];
    const std::string value = setting.show(settings);
    if (marks.test(row)) {
      FUZZ_CHECK(value == setting.show(defaults), "a marked setting keeps its value");
    } else {
      FUZZ_CHECK(value == setting.show(unmarked), "marks change only the marked settings");
    }
    FUZZ_CHECK(setting.show(again) == value, "reading the file again changes nothing");
  }
  return 0;
}

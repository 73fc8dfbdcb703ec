#pragma once

#include <string>

#include "contest/settings.h"
#include "input/coordinates.h"
#include "settings/setting_table.h"

namespace zelk {

// The configuration file, looked for in the current folder.
inline constexpr char kConfigFileName[] = "RORERO.CFG";

// Reads the lines "I KEY VALUE..." of the configuration file `path`, if there is one, and sets
// each setting of kSettings whose command-line mark is not set; the last line for a key wins.
// The value is the setting's number of words after the key, joined without blanks (QTH takes
// four). Only the first 75 characters of a line are upper-cased. Prints nothing; a missing
// file changes nothing.
void ReadConfigFile(const std::string& path, const CommandLineMarks& marks, RunSettings& settings,
                    CoordinateParser& coordinates);

}  // namespace zelk

#pragma once

#include "input/coordinates.h"
#include "contest/settings.h"

namespace zelk {

// The configuration file, looked for in the current folder.
inline constexpr char kConfigFileName[] = "RORERO.CFG";

// Reads the lines "I KEY VALUE..." of the configuration file `path`, if there is one, and sets
// each setting whose command-line mark is 0; the last line for a key wins. Keys: LOGTYPE,
// QTH (up to four values joined), TIME, ZELK, CALL, INPUT, OUTPUT. Only the first 75
// characters of a line are upper-cased. Prints nothing; a missing file changes nothing.
void ReadConfigFile(const std::string& path, const CommandLineMarks& marks, RunSettings& settings,
                    CoordinateParser& coordinates);

}  // namespace zelk

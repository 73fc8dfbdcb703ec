#pragma once

#include "input/coordinates.h"
#include "contest/settings.h"

namespace zelk {

// Reads the options /C: /I: /L: /O: /Q: /R: /T: from `argv[1..argc-1]` into the settings
// and sets the mark of each option met. An argument of fewer than 4 characters, one that does
// not have "/" first and ":" third, and an unknown letter are ignored. The whole argument is
// upper-cased (a to z). /L: and /T: take the number at the start of the value and leave the
// setting as it was without one; a /Q: position without two numbers and two words likewise.
void ReadCommandLine(int argc, const char* const* argv, RunSettings& settings,
                     CommandLineMarks& marks, CoordinateParser& coordinates);

// The value parsers that the configuration file shares. Each leaves its setting unchanged
// when the text gives no value for it.
void SetLogType(std::string_view text, RunSettings& settings);
void SetTimeOffset(std::string_view text, RunSettings& settings);
void SetOwnPosition(std::string_view text, RunSettings& settings, CoordinateParser& coordinates);

}  // namespace zelk

#pragma once

#include "contest/settings.h"
#include "input/coordinates.h"
#include "settings/setting_table.h"

namespace zelk {

// Reads the options /C: /I: /L: /O: /Q: /R: /T: from `argv[1..argc-1]` into the settings
// and sets the mark of each option met. An argument of fewer than 4 characters, one that does
// not have "/" first and ":" third, and an unknown letter are ignored. The whole argument is
// upper-cased (a to z) and its value, all after the colon, applied as its row of kSettings
// says; the mark is set also when the value gives nothing. A later option wins.
void ReadCommandLine(int argc, const char* const* argv, RunSettings& settings,
                     CommandLineMarks& marks, CoordinateParser& coordinates);

}  // namespace zelk

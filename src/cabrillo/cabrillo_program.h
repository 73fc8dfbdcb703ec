#pragma once

#include <cstdio>

namespace zelk {

// zelk-cabrillo's exit codes, those of zelk where they mean the same.
enum CabrilloExit : int {
  kCabrilloWritten = 0,
  kCabrilloEngineSetUp = 1,
  kCabrilloNoLog = 2,
  kCabrilloNoOutput = 3,  // the output file exists already or cannot be written
  kCabrilloNoMemory = 4,
  kCabrilloUsage = 5,  // an unknown option, -o without a file, an own call that is no field
};

// The whole of zelk-cabrillo: reads the log with zelk's options and RORERO.CFG (a plain
// argument names the log), scores it as zelk does and writes it as a Cabrillo 3.0 log to
// `out` with the system's line ends, or with -o FILE to a new file as MS-DOS text that
// appears whole or not at all and never replaces a file. Lines that zelk skips are left out,
// each named on `messages`, which also gets a closing count. Returns the exit code.
int RunCabrilloProgram(int argc, const char* const* argv, std::FILE* out, std::FILE* messages);

}  // namespace zelk

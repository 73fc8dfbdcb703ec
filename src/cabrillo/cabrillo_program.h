#pragma once

#include "front/program_run.h"

namespace zelk {

// The whole of zelk-cabrillo: reads the log with zelk's settings and RORERO.CFG (a plain
// argument names the log), scores it as zelk does and writes it as a Cabrillo 3.0 log to
// `streams.out` with the system's line ends, or with -o FILE to a new file as MS-DOS text that
// appears whole or not at all and never replaces a file. Lines that zelk skips are left out,
// each named on `streams.messages`, which also gets a closing count. Returns the toolkit's exit
// code: 1 when something was left out, 2 for an unusable command line, log or own call.
int RunCabrilloProgram(int argc, const char* const* argv, ProgramStreams streams);

}  // namespace zelk

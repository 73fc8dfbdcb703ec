#pragma once

#include "front/program_run.h"

namespace zelk {

// The whole of zelk-check: reads the options (zelk's /X: settings and RORERO.CFG, log files
// as plain arguments, --format, -q) and checks each log in the current folder's terms with the
// same settings, writing every finding to `streams.out` and, at the end, one line per log.
// Returns the toolkit's exit code: 1 when any log has an error or a warning, 2 when any log
// cannot be read (the others are checked all the same).
int RunCheckProgram(int argc, const char* const* argv, ProgramStreams streams);

}  // namespace zelk

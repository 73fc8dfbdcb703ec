#pragma once

#include <cstdio>
#include <functional>

#include "front/program_options.h"

namespace zelk {

// Where a companion program writes: its product on `out` (standard output), messages about
// the run on `messages` (standard error).
struct ProgramStreams {
  std::FILE* out;
  std::FILE* messages;
};

// Runs a companion program as the toolkit's convention has it. Reads the command line as
// `definition` says; --help prints the usage text and --version the version on `out` (exit 0). A
// command line that is wrong gives one line on `messages` that names what is wrong, then
// "Try 'NAME --help'.", and exit 2, with nothing run. Else `body` runs and gives the exit
// code; when memory runs out in it, "NAME: not enough memory" is said and the exit code is 4.
// Whatever `out` was given to write is checked at the end: when it could not be written
// ("> /dev/full"), `messages` says so and the exit code is 3.
int RunProgram(const ProgramDefinition& definition, int argc, const char* const* argv,
               ProgramStreams streams, const std::function<int(const ProgramArguments&)>& body);

}  // namespace zelk

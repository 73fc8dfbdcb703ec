#pragma once

#include <string>

#include "front/program_options.h"

namespace zelk {

// What the command line of zelk-import asks for.
struct ImportOptions {
  std::string input;          // the logger's file
  std::string output;         // empty: standard output
  bool write_config = false;  // --write-config: a RORERO.CFG beside the output for zelk /l:9
};

// zelk-import's command line, `FILE [-o OUT] [--write-config]`, as the front end reads it: the
// options fill `options`; the one operand is the input, which the caller takes from the
// arguments.
ProgramDefinition ImportDefinition(ImportOptions& options);

}  // namespace zelk

#pragma once

#include <string>

namespace zelk {

inline constexpr char kImportVersion[] = "1.1";

// What the command line of zelk-import asks for.
struct ImportOptions {
  std::string input;          // the logger's file
  std::string output;         // empty: standard output
  bool write_config = false;  // --write-config: a RORERO.CFG beside the output for zelk /l:9
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is not understood
};

// Reads `FILE [-o OUT]`, `--help` and `--version` (`-o OUT` may come first, `-oOUT` and
// `--output=OUT` work too, `--` ends the options). Anything else sets `error`.
ImportOptions ReadImportOptions(int argc, const char* const* argv);

// The text of --help.
const char* ImportUsage();

}  // namespace zelk

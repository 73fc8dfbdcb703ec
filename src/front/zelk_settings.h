#pragma once

#include <string>
#include <vector>

#include "contest/settings.h"
#include "front/program_options.h"
#include "input/coordinates.h"
#include "settings/setting_table.h"

namespace zelk {

// zelk's settings as a companion program holds them. `coordinates` is the parser that read
// the own position; the log is read with the same one, as zelk does.
struct ZelkSettings {
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
};

// Reads zelk's settings as zelk reads its own: the /X: words of `arguments` as zelk's command
// line does, then the configuration file (RORERO.CFG of the current folder, found without
// regard to case) for every setting that they do not give.
void ReadZelkSettings(const ProgramArguments& arguments, ZelkSettings& zelk);

// The logs that a program reading zelk logs is to read: a /I: of the command line first,
// then every operand; with neither, the INPUT of RORERO.CFG or zelk's ZELK.IN. Names are as
// given (a /I: value as zelk holds it, upper-cased).
std::vector<std::string> LogNames(const ProgramArguments& arguments, const ZelkSettings& zelk);

// What stops `path` (a path for the system) from being read as a file, in a few words: "no
// such file", "a folder, not a file", "permission denied", ...; "" when it can be read.
std::string WhyUnreadable(const std::string& path);

}  // namespace zelk

#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "contest/settings.h"

namespace zelk {

// Where the settings of a run came from.
struct SettingSources {
  // Every zelk setting word of the command line as given (/q:banana, /L:4), in their order.
  std::vector<std::string> command_line;
  // The RORERO.CFG path that was read; it may not exist.
  std::string config_file;
};

// Tells `sink` what looks wrong in `settings`, which zelk's readers made of `sources`: an own
// position that cannot be read (each /Q: word and each QTH line that zelk applies; the finding
// names the position that zelk uses), an own position beyond 90 or 180 degrees, no own call, a
// log type outside the layout table, and each RORERO.CFG line "I KEY ..." whose key zelk does not
// know, with the nearest key. The words of the command line are read by the rules of zelk's command
// line and the lines of RORERO.CFG by those of its reader. A finding about the command line is
// one about the whole log (line 0); one about RORERO.CFG names that file and the line. Hands
// on no summary.
void CheckSettings(const SettingSources& sources, const RunSettings& settings, FindingSink& sink);

}  // namespace zelk

#pragma once

#include <array>
#include <string_view>

namespace zelk {

// The exit codes of the companion programs, one convention for all of them.
enum ProgramExit : int {
  kExitDone = 0,          // done, nothing to report
  kExitFindings = 1,      // done, with findings: lines rejected, records not converted, ...
  kExitUnusable = 2,      // the command line or an input is unusable
  kExitOutputFailed = 3,  // the output exists already or cannot be written
  kExitNoMemory = 4,      // memory ran out
};

// What each exit code means, in the order of the codes, for usage texts and the manual pages.
struct ExitMeaning {
  ProgramExit code;
  std::string_view meaning;
};
inline constexpr std::array<ExitMeaning, 5> kExitMeanings = {{
    {kExitDone, "done, nothing to report"},
    {kExitFindings, "done, with findings"},
    {kExitUnusable, "the command line or an input is unusable (unknown option, missing file)"},
    {kExitOutputFailed, "the output exists already or cannot be written"},
    {kExitNoMemory, "memory ran out"},
}};

}  // namespace zelk

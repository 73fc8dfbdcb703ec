#pragma once

#include <cstdio>

namespace zelk {

// zelk-check's exit codes.
enum CheckExit : int {
  kCheckClean = 0,     // no line rejected
  kCheckRejected = 1,  // some line rejected (also: the table engine could not be set up)
  kCheckNoLog = 2,     // the log cannot be found
  kCheckUsage = 3,     // an unknown option
  kCheckNoMemory = 4,  // not enough memory for this log
};

// The whole of zelk-check: reads the options (zelk's /X: options, RORERO.CFG, a log file as a
// plain argument, --format=json, -q, --help, --version), checks the log in the current
// folder's terms and writes every finding and the summary to `out`. Returns the exit code.
int RunCheckProgram(int argc, const char* const* argv, std::FILE* out);

}  // namespace zelk

#pragma once

#include <string>
#include <vector>

#include "judge/submission.h"

namespace zelk {

// A log that another log of the same call replaces: it is listed, not judged, and no
// evidence.
struct SetAsideLog {
  Submission submission;
  std::string reason;  // names the file that counts
};

// The logs to judge, one per call, and those set aside.
struct LogSelection {
  std::vector<Submission> logs;        // by call
  std::vector<SetAsideLog> set_aside;  // by call, then file
};

// Of every group of `submissions` with one call, the newer file counts: the later
// modification time (whole seconds), then on the same second the greater path as given (byte
// order). The others are set aside with a reason that names the file that counts. The result
// is the same for the same submissions in any order.
LogSelection SelectLogs(std::vector<Submission> submissions);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "judge/submission.h"

namespace zelk {

// What became of one input file before the judging: its log was judged, it was set aside for
// a newer log of its call, or it gave no log (unreadable, no submission, no call).
enum class FileFate : uint8_t { kJudged, kSetAside, kUnreadable };

// One input file as the listing of the files (logs.csv) and the summary show it.
struct FileOutcome {
  std::string file;                        // the path as given or as found in a folder given
  std::optional<SubmissionFormat> format;  // none when it was read as no submission
  std::string call;                        // the log's call, when it gives one
  int32_t qsos = 0;
  FileFate fate = FileFate::kUnreadable;
  std::string reason;  // why it was set aside or gave no log; empty for a judged file
};

}  // namespace zelk

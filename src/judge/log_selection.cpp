#include "judge/log_selection.h"

#include <algorithm>
#include <tuple>

namespace zelk {

namespace {

// True when `a` comes before `b`: by call, and within a call the file that counts first.
bool BeforeInSelection(const Submission& a, const Submission& b) {
  return std::tie(a.call, b.modified, b.file) < std::tie(b.call, a.modified, a.file);
}

std::string SetAsideReason(const Submission& counts, const Submission& set_aside) {
  const std::string why = counts.modified > set_aside.modified
                              ? "modified later"
                              : "modified in the same second, a greater path";
  return "another log of " + counts.call + " counts: " + counts.file + " (" + why + ")";
}

}  // namespace

LogSelection SelectLogs(std::vector<Submission> submissions) {
  std::sort(submissions.begin(), submissions.end(), BeforeInSelection);
  LogSelection selection;
  for (size_t i = 0; i < submissions.size(); ++i) {
    if (i > 0 && submissions[i].call == selection.logs.back().call) {
      std::string reason = SetAsideReason(selection.logs.back(), submissions[i]);
      selection.set_aside.push_back({std::move(submissions[i]), std::move(reason)});
    } else {
      selection.logs.push_back(std::move(submissions[i]));
    }
  }
  std::sort(selection.set_aside.begin(), selection.set_aside.end(),
            [](const SetAsideLog& a, const SetAsideLog& b) {
              return std::tie(a.submission.call, a.submission.file) <
                     std::tie(b.submission.call, b.submission.file);
            });
  return selection;
}

}  // namespace zelk

#pragma once

#include <vector>

#include "judge/file_outcome.h"
#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/report_index.h"
#include "judge/rulings.h"
#include "platform/text_output.h"

namespace zelk {

// A station that sent no log is listed in the summary when at least this many logs name it.
inline constexpr int32_t kNamedByManyLogs = 10;

// Writes summary.txt: the files and logs, the period, window and penalty factor judged by;
// the count and share of each class over the contest; the stations that sent no log but
// appear in kNamedByManyLogs logs or more; the logs to review (3 % of their QSOs unique or
// more, or 10 % or more of their partners' QSOs with them not in log); the declared positions
// flagged; and the rulings. Returns false when `out` failed.
bool WriteSummary(const JudgedSeason& season, const SeasonIndex& index,
                  const std::vector<FileOutcome>& files, const JudgeRules& rules,
                  const Rulings& rulings, TextOutput& out);

}  // namespace zelk

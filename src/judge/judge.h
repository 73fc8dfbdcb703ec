#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "judge/submission.h"

namespace zelk {

// How the committee judges: the contest period (corrected UTC minutes since 2000-01-01 00:00,
// both ends included; none: every QSO is in the period), the matching window in minutes, and
// the penalty factor in hundredths (100: a lost QSO's own value).
struct JudgeRules {
  std::optional<int64_t> period_from;
  std::optional<int64_t> period_to;
  int32_t window = 5;
  int32_t penalty_hundredths = 100;
  int32_t jobs = 1;  // threads; the result never depends on them
};

// Judges `logs`, each of a call of its own (the set-aside logs already removed), by the rules
// of the committee: classes every QSO, estimates the clock offsets, re-scores every log and
// ranks them. The result is the same for the same logs in any order and for any `jobs`.
JudgedSeason JudgeSeason(std::vector<Submission> logs, const Rulings& rulings,
                         const JudgeRules& rules);

}  // namespace zelk

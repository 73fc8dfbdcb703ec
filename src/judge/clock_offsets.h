#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "judge/season_qsos.h"

namespace zelk {

// An estimated offset is applied when it is at least kMinimumClockOffset minutes and the log
// has at least kMinimumClockPairs pairs; one beyond kMaximumClockOffset needs a ruling.
inline constexpr int32_t kMinimumClockOffset = 2;
inline constexpr int32_t kMinimumClockPairs = 5;
inline constexpr int32_t kMaximumClockOffset = 30;
// Passes of refinement after the first estimate, at most.
inline constexpr int32_t kClockRefinements = 8;

// What the clock offsets are estimated from: per log, each of its pairs as the partner's log
// and this log's logged minute less the partner's.
struct ClockEvidence {
  std::vector<int32_t> first;  // per log, its first pair; one more at the end
  std::vector<int32_t> partner;
  std::vector<int32_t> difference;
};

// The evidence of `pairs` (QSO numbers, as PairForClocks gives them) for every log of `season`.
ClockEvidence CollectClockEvidence(const std::vector<std::pair<int32_t, int32_t>>& pairs,
                                   const SeasonQsos& season, int32_t jobs);

// The median of `values` in whole minutes, reordering them: the middle value, or for an even
// count the mean of the two middle ones with a half minute dropped (towards zero). 0 for none.
int32_t MedianMinutes(std::span<int32_t> values);

// Each log's clock offset (positive for a clock that runs fast): `ruled` where the committee
// gave one, else the median of (its time - the partner's corrected time) over its pairs when it
// is at least kMinimumClockOffset and at most kMaximumClockOffset minutes and the log has at
// least kMinimumClockPairs pairs, else 0. The first estimate takes every partner's offset as 0
// (or ruled); then passes over the logs in order re-estimate each log whose partners' offsets
// changed, with the offsets as they stand, until none changes or kClockRefinements passes.
std::vector<int32_t> EstimateClockOffsets(const ClockEvidence& evidence,
                                          const std::vector<std::optional<int32_t>>& ruled,
                                          int32_t jobs);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "judge/season_qsos.h"
#include "judge/submission.h"

namespace zelk {

// Marks in `alone` (one per QSO of `log`) the dupes by zelk's own rule, on the logged times: a
// QSO is a dupe when an earlier line of the log has the same call in the same hour of the day,
// whatever the date and band; as in zelk, a line whose received position lies beyond 90 degrees
// of latitude or 180 of longitude takes no part. Then marks the QSOs that log the station's
// own call as self, where they are no dupe. Leaves every other QSO as it was.
void MarkDupesAndSelf(const Submission& log, std::span<AloneClass> alone);

// True when `minute` (corrected) lies outside the period from `from` to `to`, both included;
// a missing end leaves that side open.
inline bool OutOfPeriod(int64_t minute, std::optional<int64_t> from, std::optional<int64_t> to) {
  return (from && minute < *from) || (to && minute > *to);
}

}  // namespace zelk

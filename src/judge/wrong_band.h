#pragma once

#include <cstdint>

#include "judge/pair_buckets.h"
#include "judge/season_qsos.h"

namespace zelk {

// Ties the free QSOs of two logs that name each other's calls on different bands, at most
// `window` minutes apart (MatchLink::kWrongBand, both), one to one, as pairing does: dupes
// and QSOs out of period after the others, the nearest first, ties to the earlier time, then to
// the lower line of the log whose call sorts first, then to the other's.
void FindWrongBands(const PairBuckets& buckets, SeasonQsos& season, int32_t window, int32_t jobs);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "judge/season_qsos.h"

namespace zelk {

// The QSOs of two judged logs that name each other's calls on one band: the low log's (the
// call that sorts first) in entries[begin, split), the high log's in [split, end), each side
// in the order of its lines.
struct PairBucket {
  int32_t low = 0;
  int32_t high = 0;
  int16_t band = 0;
  int32_t begin = 0;
  int32_t split = 0;
  int32_t end = 0;
};

// Every bucket of a season, by (low, high, band).
struct PairBuckets {
  std::vector<int32_t> entries;  // QSO numbers, bucket by bucket
  std::vector<PairBucket> buckets;
  std::vector<int32_t> first_of_low;  // per log, its first bucket as the low log; one more

  std::span<const int32_t> low_side(const PairBucket& b) const {
    return {entries.data() + b.begin, entries.data() + b.split};
  }
  std::span<const int32_t> high_side(const PairBucket& b) const {
    return {entries.data() + b.split, entries.data() + b.end};
  }
  // The QSOs of log `log` on `band` that name log `other` (`log` != `other`); empty when none.
  std::span<const int32_t> Side(int32_t log, int32_t other, int16_t band) const;
};

// Puts every QSO that names another judged log into its bucket (self QSOs into none).
PairBuckets BuildPairBuckets(const SeasonQsos& season, int32_t jobs);

}  // namespace zelk

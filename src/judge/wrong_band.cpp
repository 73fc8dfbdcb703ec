#include "judge/wrong_band.h"

#include <utility>
#include <vector>

#include "judge/pairing.h"
#include "judge/parallel_work.h"

namespace zelk {

void FindWrongBands(const PairBuckets& buckets, SeasonQsos& season, int32_t window, int32_t jobs) {
  const size_t logs = season.first.size() - 1;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> owned(logs);
  auto is_free = [&](int32_t q) { return season.free(q); };
  ForEachItem(logs, jobs, [&](size_t owner) {
    PairingScratch scratch;
    std::vector<PairingQso> low, high;
    const int32_t end = buckets.first_of_low[owner + 1];
    for (int32_t b = buckets.first_of_low[owner]; b < end;) {
      // Every bucket of one pair of logs, whatever the band.
      low.clear();
      high.clear();
      const int32_t other = buckets.buckets[b].high;
      for (; b < end && buckets.buckets[b].high == other; ++b) {
        const PairBucket& bucket = buckets.buckets[b];
        PairingSide(season, buckets.low_side(bucket), is_free, scratch.low_side);
        PairingSide(season, buckets.high_side(bucket), is_free, scratch.high_side);
        low.insert(low.end(), scratch.low_side.begin(), scratch.low_side.end());
        high.insert(high.end(), scratch.high_side.begin(), scratch.high_side.end());
      }
      PairNearest(low, high, window, PairBands::kDifferent, scratch, owned[owner]);
    }
  });
  for (const auto& some : owned) {
    for (const auto& [a, b] : some) season.Tie(a, MatchLink::kWrongBand, b, MatchLink::kWrongBand);
  }
}

}  // namespace zelk

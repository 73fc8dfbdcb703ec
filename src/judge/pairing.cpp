#include "judge/pairing.h"

#include <algorithm>
#include <tuple>

#include "judge/parallel_work.h"

namespace zelk {

void PairNearest(std::span<const PairingQso> low, std::span<const PairingQso> high, int32_t window,
                 PairBands bands, PairingScratch& scratch,
                 std::vector<std::pair<int32_t, int32_t>>& pairs) {
  if (low.empty() || high.empty()) return;
  std::vector<int32_t>& by_minute = scratch.high_by_minute;
  by_minute.resize(high.size());
  for (size_t h = 0; h < high.size(); ++h) by_minute[h] = static_cast<int32_t>(h);
  std::sort(by_minute.begin(), by_minute.end(), [&](int32_t a, int32_t b) {
    return std::pair(high[a].minute, a) < std::pair(high[b].minute, b);
  });
  std::vector<PairingScratch::Candidate>& candidates = scratch.candidates;
  candidates.clear();
  for (size_t l = 0; l < low.size(); ++l) {
    const PairingQso& a = low[l];
    auto first =
        std::lower_bound(by_minute.begin(), by_minute.end(), a.minute - window,
                         [&](int32_t h, int64_t minute) { return high[h].minute < minute; });
    for (auto it = first; it != by_minute.end() && high[*it].minute <= a.minute + window; ++it) {
      const PairingQso& b = high[*it];
      if ((bands == PairBands::kDifferent) == (a.band == b.band)) continue;
      candidates.push_back(
          {a.late || b.late, a.minute > b.minute ? a.minute - b.minute : b.minute - a.minute,
           std::min(a.minute, b.minute), a.line, b.line, static_cast<int32_t>(l), *it});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
    return std::tie(x.late, x.distance, x.earlier, x.low_line, x.high_line, x.low, x.high) <
           std::tie(y.late, y.distance, y.earlier, y.low_line, y.high_line, y.low, y.high);
  });
  scratch.low_taken.assign(low.size(), 0);
  scratch.high_taken.assign(high.size(), 0);
  for (const auto& c : candidates) {
    if (scratch.low_taken[c.low] || scratch.high_taken[c.high]) continue;
    scratch.low_taken[c.low] = 1;
    scratch.high_taken[c.high] = 1;
    pairs.emplace_back(low[c.low].number, high[c.high].number);
  }
}

namespace {

// Pairs every bucket with `window`, of its QSOs those that `take` accepts, a log's buckets (as
// the low log) on one thread, and returns every pair in the order of the buckets.
template <class Take>
std::vector<std::pair<int32_t, int32_t>> PairEveryBucket(const PairBuckets& buckets,
                                                         const SeasonQsos& season, int32_t window,
                                                         const Take& take, int32_t jobs) {
  const size_t logs = buckets.first_of_low.size() - 1;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> owned(logs);
  ForEachItem(logs, jobs, [&](size_t owner) {
    PairingScratch scratch;
    for (int32_t b = buckets.first_of_low[owner]; b < buckets.first_of_low[owner + 1]; ++b) {
      const PairBucket& bucket = buckets.buckets[b];
      PairingSide(season, buckets.low_side(bucket), take, scratch.low_side);
      PairingSide(season, buckets.high_side(bucket), take, scratch.high_side);
      PairNearest(scratch.low_side, scratch.high_side, window, PairBands::kSame, scratch,
                  owned[owner]);
    }
  });
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (const auto& some : owned) pairs.insert(pairs.end(), some.begin(), some.end());
  return pairs;
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> PairForClocks(const PairBuckets& buckets,
                                                       const SeasonQsos& season, int32_t jobs) {
  auto take = [&](int32_t q) { return season.alone[q] == AloneClass::kNone; };
  return PairEveryBucket(buckets, season, kClockWindow, take, jobs);
}

void PairSeason(const PairBuckets& buckets, SeasonQsos& season, int32_t window, int32_t jobs) {
  auto take = [](int32_t) { return true; };
  for (const auto& [a, b] : PairEveryBucket(buckets, season, window, take, jobs)) {
    season.Tie(a, MatchLink::kPaired, b, MatchLink::kPaired);
  }
}

}  // namespace zelk

#include "judge/pair_buckets.h"

#include <algorithm>
#include <tuple>

#include "judge/group_items.h"
#include "judge/parallel_work.h"

namespace zelk {

std::span<const int32_t> PairBuckets::Side(int32_t log, int32_t other, int16_t band) const {
  const int32_t low = std::min(log, other);
  const int32_t high = std::max(log, other);
  auto begin = buckets.begin() + first_of_low[low];
  auto end = buckets.begin() + first_of_low[low + 1];
  auto it = std::lower_bound(begin, end, std::pair(high, band), [](const PairBucket& b, auto key) {
    return std::pair(b.high, b.band) < key;
  });
  if (it == end || it->high != high || it->band != band) return {};
  return log == low ? low_side(*it) : high_side(*it);
}

PairBuckets BuildPairBuckets(const SeasonQsos& season, int32_t jobs) {
  const size_t logs = season.first.size() - 1;
  // Each QSO that names another log goes to the lower of the two logs.
  GroupedItems owned_qsos = GroupItems(
      season.size(), logs,
      [&](size_t q) {
        const int32_t named = season.named[q];
        if (named < 0 || named == season.log_of[q]) return -1;
        return std::min(named, season.log_of[q]);
      },
      jobs);
  const std::vector<int32_t>& owner_first = owned_qsos.first;
  PairBuckets result;
  result.entries = std::move(owned_qsos.items);

  // Each owner sorts its QSOs by (other log, band, number) and cuts them into buckets.
  std::vector<std::vector<PairBucket>> owned(logs);
  ForEachItem(logs, jobs, [&](size_t owner) {
    const int32_t low = static_cast<int32_t>(owner);
    std::vector<std::tuple<int32_t, int16_t, int32_t>> keys;  // other log, band, QSO
    keys.reserve(owner_first[owner + 1] - owner_first[owner]);
    for (int32_t i = owner_first[owner]; i < owner_first[owner + 1]; ++i) {
      const int32_t q = result.entries[i];
      const int32_t other = season.log_of[q] == low ? season.named[q] : season.log_of[q];
      keys.emplace_back(other, season.qso(q).band, q);
    }
    std::sort(keys.begin(), keys.end());
    const int32_t base = owner_first[owner];
    for (size_t k = 0; k < keys.size();) {
      PairBucket bucket;
      bucket.low = low;
      bucket.high = std::get<0>(keys[k]);
      bucket.band = std::get<1>(keys[k]);
      bucket.begin = base + static_cast<int32_t>(k);
      bucket.split = -1;
      for (; k < keys.size(); ++k) {
        const auto [other, band, q] = keys[k];
        if (other != bucket.high || band != bucket.band) break;
        result.entries[base + k] = q;
        if (bucket.split < 0 && season.log_of[q] != low)
          bucket.split = base + static_cast<int32_t>(k);
      }
      bucket.end = base + static_cast<int32_t>(k);
      if (bucket.split < 0) bucket.split = bucket.end;
      owned[owner].push_back(bucket);
    }
  });
  result.first_of_low.resize(logs + 1);
  for (size_t owner = 0; owner < logs; ++owner) {
    result.first_of_low[owner] = static_cast<int32_t>(result.buckets.size());
    result.buckets.insert(result.buckets.end(), owned[owner].begin(), owned[owner].end());
  }
  result.first_of_low[logs] = static_cast<int32_t>(result.buckets.size());
  return result;
}

}  // namespace zelk

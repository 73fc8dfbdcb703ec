#include "judge/clock_offsets.h"

#include <algorithm>
#include <cstdlib>

#include "judge/group_items.h"
#include "judge/parallel_work.h"

namespace zelk {

ClockEvidence CollectClockEvidence(const std::vector<std::pair<int32_t, int32_t>>& pairs,
                                   const SeasonQsos& season, int32_t jobs) {
  const size_t logs = season.first.size() - 1;
  // Item 2p is pair p seen from its first QSO, 2p + 1 from its second.
  auto own = [&](size_t item) {
    return item % 2 == 0 ? pairs[item / 2].first : pairs[item / 2].second;
  };
  auto other = [&](size_t item) {
    return item % 2 == 0 ? pairs[item / 2].second : pairs[item / 2].first;
  };
  GroupedItems sides = GroupItems(
      2 * pairs.size(), logs, [&](size_t item) { return season.log_of[own(item)]; }, jobs);
  ClockEvidence evidence;
  evidence.first = std::move(sides.first);
  evidence.partner.resize(sides.items.size());
  evidence.difference.resize(sides.items.size());
  ForEachItem(logs, jobs, [&](size_t log) {
    for (int32_t slot = evidence.first[log]; slot < evidence.first[log + 1]; ++slot) {
      const int32_t a = own(sides.items[slot]);
      const int32_t b = other(sides.items[slot]);
      evidence.partner[slot] = season.log_of[b];
      evidence.difference[slot] = static_cast<int32_t>(season.minute[a] - season.minute[b]);
    }
  });
  return evidence;
}

int32_t MedianMinutes(std::span<int32_t> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  const int32_t upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const int32_t lower = *std::max_element(values.begin(), values.begin() + middle);
  return (lower + upper) / 2;  // integer division drops a half towards zero
}

namespace {

// One log's estimate from its pairs and its partners' offsets as they stand; `values` is room.
int32_t EstimateOne(const ClockEvidence& evidence, size_t log, const std::vector<int32_t>& offsets,
                    std::vector<int32_t>& values) {
  values.clear();
  for (int32_t p = evidence.first[log]; p < evidence.first[log + 1]; ++p) {
    values.push_back(evidence.difference[p] + offsets[evidence.partner[p]]);
  }
  const int32_t median = MedianMinutes(values);
  const bool applied = static_cast<int32_t>(values.size()) >= kMinimumClockPairs &&
                       std::abs(median) >= kMinimumClockOffset &&
                       std::abs(median) <= kMaximumClockOffset;
  return applied ? median : 0;
}

}  // namespace

std::vector<int32_t> EstimateClockOffsets(const ClockEvidence& evidence,
                                          const std::vector<std::optional<int32_t>>& ruled,
                                          int32_t jobs) {
  const size_t logs = ruled.size();
  std::vector<int32_t> start(logs);
  for (size_t log = 0; log < logs; ++log) start[log] = ruled[log].value_or(0);

  // The first estimate, every log from the same starting offsets.
  std::vector<int32_t> offsets(start);
  ForEachItem(logs, jobs, [&](size_t log) {
    std::vector<int32_t> values;
    if (!ruled[log]) offsets[log] = EstimateOne(evidence, log, start, values);
  });

  // A log is estimated again when a partner's offset changed since its last estimate.
  std::vector<uint8_t> stale(logs, 0);
  auto mark_partners = [&](size_t log) {
    for (int32_t p = evidence.first[log]; p < evidence.first[log + 1]; ++p) {
      stale[evidence.partner[p]] = 1;
    }
  };
  for (size_t log = 0; log < logs; ++log) {
    if (offsets[log] != start[log]) mark_partners(log);
  }
  std::vector<int32_t> values;
  for (int32_t pass = 0; pass < kClockRefinements; ++pass) {
    bool changed = false;
    for (size_t log = 0; log < logs; ++log) {
      if (!stale[log]) continue;
      stale[log] = 0;
      if (ruled[log]) continue;
      const int32_t estimate = EstimateOne(evidence, log, offsets, values);
      if (estimate == offsets[log]) continue;
      offsets[log] = estimate;
      mark_partners(log);
      changed = true;
    }
    if (!changed) break;
  }
  return offsets;
}

}  // namespace zelk

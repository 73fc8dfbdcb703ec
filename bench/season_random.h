#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace zelk::bench {

// The random numbers of a generated season. The raw numbers come from std::mt19937_64, which
// the standard defines exactly; every mapping from them to a range is written here in integer
// arithmetic, because the standard library's distributions differ between implementations.
// The same seed gives the same numbers on every machine.
class SeasonRandom {
 public:
  // `stream` makes independent sequences from one seed, one for each stage of the generator,
  // so that a change to one stage leaves the numbers of the others as they were.
  SeasonRandom(uint64_t seed, uint64_t stream)
      : engine_(seed * 0x9E3779B97F4A7C15ULL + stream * 0xD1B54A32D192ED03ULL + 1) {}

  // A number from 0 to n - 1, each equally likely. REQUIRES: n > 0.
  uint64_t Below(uint64_t n) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = kMax - kMax % n;  // a multiple of n: the numbers below it map evenly
    uint64_t raw = engine_();
    while (raw >= limit) raw = engine_();
    return raw % n;
  }

  // A number from `low` to `high`, both included. REQUIRES: low <= high.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint64_t>(high - low) + 1));
  }

  // True with a chance of `per_million` in a million.
  bool Chance(int64_t per_million) { return static_cast<int64_t>(Below(1000000)) < per_million; }

  // An index into `cumulative` (running sums of weights, the last the total), each index as
  // likely as its weight. REQUIRES: the total is above 0.
  size_t Pick(const std::vector<uint64_t>& cumulative) {
    const uint64_t at = Below(cumulative.back());
    return static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), at) -
                               cumulative.begin());
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace zelk::bench

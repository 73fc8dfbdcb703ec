#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "judge/pair_buckets.h"
#include "judge/season_qsos.h"

namespace zelk {

// The window of the first pairing, which the clock offsets are estimated from, in minutes.
inline constexpr int32_t kClockWindow = 30;

// A QSO as pairing sees it.
struct PairingQso {
  int32_t number = 0;  // its QSO number
  int64_t minute = 0;  // corrected
  int32_t line = 0;
  int16_t band = 0;
  bool late = false;  // a dupe or out of period: paired only after the others
};

// Whether two QSOs of a pair are on one band (pairing) or on two (wrong band).
enum class PairBands { kSame, kDifferent };

// Reusable memory of PairNearest, one per thread, with room for the caller's two sides.
struct PairingScratch {
  std::vector<PairingQso> low_side;
  std::vector<PairingQso> high_side;
  struct Candidate {
    bool late;         // either QSO is late: the second round
    int64_t distance;  // minutes apart
    int64_t earlier;   // the earlier of the two minutes
    int32_t low_line;
    int32_t high_line;
    int32_t low;  // indices into the sides
    int32_t high;
  };
  std::vector<Candidate> candidates;
  std::vector<int32_t> high_by_minute;
  std::vector<uint8_t> low_taken;
  std::vector<uint8_t> high_taken;
};

// Pairs QSOs of `low` (the log whose call sorts first) with QSOs of `high` one to one: first
// among the QSOs that are not late, then with those; within each round the pair with the
// smallest time difference first, never farther apart than `window` minutes (ends included),
// ties to the earlier time, then to the lower line of `low`, then of `high`. With kSame every
// QSO is taken to be on one band; with kDifferent only QSOs on different bands pair. Appends
// the pairs' QSO numbers to `pairs`, (low, high), in the order they were chosen.
void PairNearest(std::span<const PairingQso> low, std::span<const PairingQso> high, int32_t window,
                 PairBands bands, PairingScratch& scratch,
                 std::vector<std::pair<int32_t, int32_t>>& pairs);

// The pairing that the clock offsets are estimated from: every bucket paired with the window
// kClockWindow on the logged minutes, in one round of the QSOs that are neither dupes nor self.
// Returns the pairs, (low QSO, high QSO), bucket by bucket; `season` is not changed.
std::vector<std::pair<int32_t, int32_t>> PairForClocks(const PairBuckets& buckets,
                                                       const SeasonQsos& season, int32_t jobs);

// Pairs every bucket on the corrected minutes with `window`, dupes and QSOs out of period
// after the others, and ties each pair (MatchLink::kPaired).
void PairSeason(const PairBuckets& buckets, SeasonQsos& season, int32_t window, int32_t jobs);

// The side `numbers` of a bucket as pairing sees it, each QSO that `take` accepts.
template <class Take>
void PairingSide(const SeasonQsos& season, std::span<const int32_t> numbers, const Take& take,
                 std::vector<PairingQso>& side) {
  side.clear();
  for (int32_t number : numbers) {
    if (!take(number)) continue;
    const LoggedQso& qso = season.qso(number);
    side.push_back({number, season.minute[number], qso.line, qso.band,
                    season.alone[number] != AloneClass::kNone});
  }
}

}  // namespace zelk

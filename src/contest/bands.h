#pragma once

#include <cstdint>

namespace zelk {

// One contest band, in every form that the logs and the scoring use.
struct ContestBand {
  int16_t metres;         // as written in the logs of the band layouts: 160, 80, ...
  double megahertz;       // nominal frequency, as stored for the QSO
  int16_t low_kilohertz;  // kilohertz range of layout 7, both ends included
  int16_t high_kilohertz;
  double window_low;  // the line check's open interval around the nominal frequency
  double window_high;
  double scoring_low;  // the scoring pass's open interval, which decides the band column
  double scoring_high;
};

inline constexpr int kBandCount = 6;

// Band index b (1 to 6, 160 m to 10 m) is kContestBands[b - 1].
inline constexpr ContestBand kContestBands[kBandCount] = {
    {160, 1.8, 1800, 1999, 1.79, 1.81, 1.7, 2.0},
    {80, 3.5, 3500, 3999, 3.49, 3.51, 3.4, 4.0},
    {40, 7, 7000, 7199, 6.99, 7.01, 6.9, 7.2},
    {20, 14, 14000, 14499, 13.99, 14.01, 13.9, 14.5},
    {15, 21, 21000, 21499, 20.99, 21.01, 20.9, 21.5},
    {10, 28, 28000, 29799, 27.99, 28.01, 27.9, 29.8},
};

// True when `freq` (MHz) lies in the line check's window of a contest band.
inline bool InBandWindow(double freq) {
  for (const ContestBand& band : kContestBands) {
    if (freq > band.window_low && freq < band.window_high) return true;
  }
  return false;
}

}  // namespace zelk

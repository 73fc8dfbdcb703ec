#pragma once

#include <array>

#include "contest/bands.h"

namespace zelk {

// Band indexes 1 to 6 (160 m to 10 m); entry 0 of a row is its total over all bands.

// The rows of the summary sheet's band table. The scoring pass fills the band entries of the
// first five rows; the summary sheet completes the Total column and the row kTotal.
struct BandTotals {
  enum Row { kValidQsos, kQsoPoints, kCoordDiff, kArcticCircle, kQsoWithZelk, kTotal, kRows };
  std::array<std::array<double, kBandCount + 1>, kRows> rows{};

  std::array<double, kBandCount + 1>& operator[](Row row) { return rows[row]; }
  const std::array<double, kBandCount + 1>& operator[](Row row) const { return rows[row]; }
};

}  // namespace zelk

#include "judge/land_outlines.h"

#include <iterator>

namespace zelk {

namespace {

#include "judge/land_outlines_data.inc"

}  // namespace

size_t LandRingCount() {
  return std::size(kLandRingEnds);
}

std::span<const LandPoint> LandRing(size_t ring) {
  const size_t begin = ring == 0 ? 0 : kLandRingEnds[ring - 1];
  return std::span<const LandPoint>(kLandPoints + begin, kLandRingEnds[ring] - begin);
}

}  // namespace zelk

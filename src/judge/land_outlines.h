#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelk {

// The land of the Earth for the maps of the results site: Natural Earth's 1:110m land (public
// domain), simplified to a few thousand points by tools/land_outlines and built in, so that a
// map needs no file and no network.

// A point of an outline in tenths of a degree, east and north positive; longitudes lie from
// -1800 to 1800, latitudes from -900 to 900.
struct LandPoint {
  int16_t longitude;
  int16_t latitude;
};

// How many rings the land has: islands, continents, and the lakes cut out of them (a lake is
// a ring inside another: drawn with the even-odd rule, it stays open).
size_t LandRingCount();

// The points of ring `ring`, at least three, closed: the last joins the first.
// REQUIRES: ring < LandRingCount().
std::span<const LandPoint> LandRing(size_t ring);

}  // namespace zelk

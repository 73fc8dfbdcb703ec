// The land built in for the maps: rings that a map can draw, and the land where it is.

#include "judge/land_outlines.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Whether the point (tenths of a degree) lies on land by the even-odd rule that the maps fill
// the rings with: a lake inside a continent is a ring inside its ring.
bool OnLand(int32_t longitude, int32_t latitude) {
  bool inside = false;
  for (size_t r = 0; r < LandRingCount(); ++r) {
    const std::span<const LandPoint> ring = LandRing(r);
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const LandPoint a = ring[i];
      const LandPoint b = ring[j];
      if ((a.latitude > latitude) == (b.latitude > latitude)) continue;
      const double x = a.longitude + static_cast<double>(latitude - a.latitude) *
                                         (b.longitude - a.longitude) / (b.latitude - a.latitude);
      if (longitude < x) inside = !inside;
    }
  }
  return inside;
}

TEST(LandOutlinesTest, RingsAreOnTheMap) {
  ASSERT_GT(LandRingCount(), 50u);
  size_t points = 0;
  for (size_t r = 0; r < LandRingCount(); ++r) {
    const std::span<const LandPoint> ring = LandRing(r);
    EXPECT_GE(ring.size(), 3u) << r;
    points += ring.size();
    for (const LandPoint& p : ring) {
      EXPECT_TRUE(p.longitude >= -1800 && p.longitude <= 1800 && p.latitude >= -900 &&
                  p.latitude <= 900)
          << r << ": " << p.longitude << " " << p.latitude;
    }
  }
  EXPECT_LT(points, 4000u);  // small enough to go into every station page
}

TEST(LandOutlinesTest, LandIsWhereItIs) {
  const struct {
    const char* place;
    int32_t latitude;  // tenths of a degree
    int32_t longitude;
    bool land;
  } cases[] = {
      {"Budapest", 475, 190, true},
      {"Kansas", 385, -985, true},
      {"Brasilia", -158, -479, true},
      {"Alice Springs", -237, 1339, true},
      {"Tokyo", 357, 1398, true},
      {"Antarctica near the pole", -880, 0, true},
      {"Antarctica at the date line", -850, 1795, true},
      {"Chukotka, east of the date line", 660, -1760, true},
      {"Chukotka, west of the date line", 660, 1760, true},
      {"the Gulf of Guinea", 0, 0, false},
      {"the middle of the Atlantic", 300, -400, false},
      {"the Caspian Sea, a lake in Asia", 420, 505, false},
      {"the Pacific near Hawaii", 250, -1600, false},
      {"the North Pole", 895, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(OnLand(c.longitude, c.latitude), c.land) << c.place;
}

}  // namespace
}  // namespace zelk

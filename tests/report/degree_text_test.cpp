#include "report/degree_text.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(DegreeTextTest, WholeDegreesWithHemisphereLetter) {
  struct Case {
    double latitude;
    const char* latitude_text;
    double longitude;
    const char* longitude_text;
  } cases[] = {
      {43, "43n", 23, "23o"},
      {-12.7, "13s", -70.4, "70w"},
      {-33.2, "33s", -70.6, "71w"},
      {0, "0n", 0, "0o"},
      {-0.0, "0n", -0.0, "0o"},  // never -0n or -0o
      {95, "95n", 181, "181o"},
      {1e20, "100000000000000000000n", -1e20, "100000000000000000000w"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LatitudeText(c.latitude), c.latitude_text) << c.latitude;
    EXPECT_EQ(LongitudeText(c.longitude), c.longitude_text) << c.longitude;
  }
}

}  // namespace
}  // namespace zelk

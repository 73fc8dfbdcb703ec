#include "report/degree_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

TEST(DegreeTextTest, NumberAsPrintfWritesIt) {
  std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), 1e300, 4294967296.5};
  for (int k = -2100; k <= 2100; ++k) {
    const double half = k / 2.0;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)});
  }
  std::mt19937_64 random(5);
  for (int i = 0; i < 5000; ++i) {
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 400000) - 200000) / 100);
  }
  for (double value : values) {
    // The letter for the sign, and "%1.0f" of the value made positive, a zero never -0.
    double magnitude = value < 0 ? -value : value;
    if (magnitude == 0) magnitude = 0;
    char expected[400];
    std::snprintf(expected, sizeof expected, "%1.0f%c", magnitude, value < 0 ? 's' : 'n');
    ASSERT_EQ(LatitudeText(value), expected) << value;
    // The same from the writer with the letters fixed.
    char listed[kNumberTextCapacity + 4];
    ASSERT_EQ(std::string(listed, AppendDegrees<'n', 's'>(listed, value)), expected) << value;
  }
}

}  // namespace
}  // namespace zelk

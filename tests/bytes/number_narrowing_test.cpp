#include "bytes/number_narrowing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace zelk::bytes {
namespace {

// Numbers narrowed as a run, two at a time where the build can and one by one in the portable
// form, are refused and written as one by one: every awkward value in every place of runs of one to
// five, and a seeded sweep.
TEST(NarrowNumbersTest, RunsNarrowAsOneByOne) {
  using limits = std::numeric_limits<float>;
  const double awkward[] = {0.0,
                            -0.0,
                            1,
                            0.1,
                            7.004000186920166,  // a float's value
                            16777216,
                            16777217,
                            limits::max(),
                            -limits::max(),
                            std::nextafter(double{limits::max()}, 1e300),
                            limits::min(),
                            limits::denorm_min(),
                            limits::denorm_min() / 2,
                            -limits::denorm_min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            std::bit_cast<double>(uint64_t{0x7ff0000020000000}),  // a NaN's payload
                            63072000000.0};
  auto check = [](const std::vector<double>& values) {
    unsigned char expected[5 * sizeof(float)] = {};
    uint64_t mismatch = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      const float narrow = NarrowNumber(values[i], &mismatch);
      std::memcpy(expected + i * sizeof narrow, &narrow, sizeof narrow);
    }
    for (bool portable : {false, true}) {
      unsigned char run[5 * sizeof(float)] = {};
      const bool narrowed =
          portable ? NarrowNumbersPortable(values, run) : NarrowNumbers(values, run);
      ASSERT_EQ(narrowed, mismatch == 0)
          << values.size() << " values, the first " << values[0] << (portable ? ", portable" : "");
      if (narrowed) {
        ASSERT_EQ(std::memcmp(run, expected, sizeof run), 0) << values[0];
      }
    }
  };
  for (size_t size = 1; size <= 5; ++size) {
    for (double value : awkward) {
      for (size_t place = 0; place < size; ++place) {
        std::vector<double> values(size, 0.5);
        values[place] = value;
        check(values);
      }
    }
  }
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<int> exponent(-160, 140);
  for (int i = 0; i < 200000; ++i) {
    std::vector<double> values(1 + random() % 5);
    for (double& value : values) {
      // Floats, floats just off, and any bits at all.
      const auto kind = random() % 3;
      const float narrow = std::ldexp(static_cast<float>(random() % 16777216), exponent(random));
      value = kind == 0   ? narrow
              : kind == 1 ? std::nextafter(double{narrow}, 0.0)
                          : std::bit_cast<double>(static_cast<uint64_t>(random()));
    }
    check(values);
  }
}

}  // namespace
}  // namespace zelk::bytes

#include "bytes/whole_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace zelk::bytes {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr WholeRanges kListing = {{0, -999, -999, 0}, {9999, 999, 999, 999}};
constexpr WholeRanges kAll = {{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
                              {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}};
constexpr WholeRanges kPoints = {{5, -1, 0, INT32_MAX}, {5, -1, 0, INT32_MAX}};

TEST(WholeNumbersTest, TellsWholeNumbersInTheirRanges) {
  static const struct Case {
    const WholeRanges* ranges;
    double values[4];
    bool whole;
    int32_t numbers[4];
  } kCases[] = {
      {&kListing, {1, 2, 3, 4}, true, {1, 2, 3, 4}},
      {&kListing, {0, -999, 999, 0}, true, {0, -999, 999, 0}},
      {&kListing, {9999, 999, -999, 999}, true, {9999, 999, -999, 999}},
      {&kListing, {-0.0, -0.0, -0.0, -0.0}, true, {0, 0, 0, 0}},
      {&kListing, {10000, 1, 1, 1}, false, {}},
      {&kListing, {1, -1000, 1, 1}, false, {}},
      {&kListing, {1, 1, 1000, 1}, false, {}},
      {&kListing, {1, 1, 1, 1000}, false, {}},
      {&kListing, {-1, 1, 1, 1}, false, {}},
      {&kListing, {1, 1, 1, 0.5}, false, {}},
      {&kListing, {1, 1.5, 1, 1}, false, {}},
      {&kListing, {kNan, 1, 1, 1}, false, {}},
      {&kListing, {1, 1, kInf, 1}, false, {}},
      {&kListing, {1, 1, 1, -kInf}, false, {}},
      {&kAll, {-2147483648.0, 2147483647.0, 0, -1}, true, {INT32_MIN, INT32_MAX, 0, -1}},
      {&kAll, {2147483648.0, 0, 0, 0}, false, {}},
      {&kAll, {0, -2147483649.0, 0, 0}, false, {}},
      {&kAll, {0, 0, 1e300, 0}, false, {}},
      {&kAll, {0, 0, 0, 1e-310}, false, {}},
      {&kPoints, {5, -1, 0, 2147483647.0}, true, {5, -1, 0, INT32_MAX}},
      {&kPoints, {4, -1, 0, 2147483647.0}, false, {}},
      {&kPoints, {5, 0, 0, 2147483647.0}, false, {}},
  };
  for (const Case& c : kCases) {
    for (bool portable : {false, true}) {
      int32_t whole[4] = {7, 7, 7, 7};
      const auto& v = c.values;
      const bool got = portable
                           ? WholeNumbersInRangesPortable(v[0], v[1], v[2], v[3], *c.ranges, whole)
                           : WholeNumbersInRanges(v[0], v[1], v[2], v[3], *c.ranges, whole);
      ASSERT_EQ(got, c.whole) << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(whole[i], c.whole ? c.numbers[i] : 7) << i << (portable ? " portable" : "");
      }
    }
  }
}

// The fast form as the portable one: every awkward value in every lane, the others ordinary,
// and random quadruples of awkward and ordinary values, for ranges of several kinds.
TEST(WholeNumbersTest, FastAsPortable) {
  std::vector<double> awkward = {0.0,
                                 -0.0,
                                 0.5,
                                 -0.5,
                                 1,
                                 -1,
                                 999,
                                 1000,
                                 -999,
                                 -1000,
                                 9999,
                                 10000,
                                 4,
                                 5,
                                 6,
                                 kNan,
                                 -kNan,
                                 kInf,
                                 -kInf,
                                 1e300,
                                 -1e300,
                                 1e-310,
                                 std::nextafter(1.0, 2.0),
                                 2147483647.0,
                                 2147483648.0,
                                 -2147483648.0,
                                 -2147483649.0,
                                 4294967296.0,
                                 2147483647.5,
                                 -2147483648.5};
  const WholeRanges* kRanges[] = {&kListing, &kAll, &kPoints};
  auto check = [](const WholeRanges& ranges, const double(&v)[4]) {
    int32_t fast[4] = {7, 7, 7, 7}, portable[4] = {7, 7, 7, 7};
    const bool got_fast = WholeNumbersInRanges(v[0], v[1], v[2], v[3], ranges, fast);
    const bool got_portable =
        WholeNumbersInRangesPortable(v[0], v[1], v[2], v[3], ranges, portable);
    ASSERT_EQ(got_fast, got_portable) << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
    for (int i = 0; i < 4; ++i) ASSERT_EQ(fast[i], portable[i]);
  };
  for (const WholeRanges* ranges : kRanges) {
    for (double value : awkward) {
      for (int lane = 0; lane < 4; ++lane) {
        double v[4] = {1, 1, 1, 1};
        if (ranges == &kPoints) v[0] = 5, v[1] = -1, v[2] = 0, v[3] = 7;
        v[lane] = value;
        check(*ranges, v);
      }
    }
  }
  std::mt19937_64 random(4);
  for (int i = 0; i < 100000; ++i) {
    double v[4];
    for (double& value : v) {
      value = random() % 3 == 0
                  ? awkward[random() % awkward.size()]
                  : static_cast<double>(static_cast<int64_t>(random() % 24000) - 12000) /
                        (random() % 4 == 0 ? 2 : 1);
    }
    check(*kRanges[random() % 3], v);
  }
}

}  // namespace
}  // namespace zelk::bytes

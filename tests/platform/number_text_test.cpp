#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelk {
namespace {

struct Format {
  int width;
  int precision;
  bool zero_pad;
};

// Every "%f" conversion that the program writes, and a few wider ones for the slow path.
constexpr Format kFixedFormats[] = {
    {1, 0, false}, {3, 0, false}, {3, 0, true},  {4, 0, false}, {4, 1, false}, {6, 0, false},
    {7, 0, false}, {9, 1, false}, {0, 2, false}, {12, 3, true}, {0, 6, false}, {20, 17, true},
};
// Every "%d" conversion that the program writes.
constexpr Format kIntegerFormats[] = {
    {0, 0, false}, {2, 0, true}, {3, 0, true}, {3, 0, false}, {4, 0, true},
};

std::string Expected(double value, const Format& f) {
  char text[512];
  if (f.zero_pad) {
    std::snprintf(text, sizeof text, "%0*.*f", f.width, f.precision, value);
  } else {
    std::snprintf(text, sizeof text, "%*.*f", f.width, f.precision, value);
  }
  return text;
}

std::string Fixed(double value, const Format& f) {
  char text[kNumberTextCapacity + 8];
  text[kNumberTextCapacity] = '#';
  char* end = AppendFixed(text, value, f.width, f.precision, f.zero_pad);
  EXPECT_EQ(text[kNumberTextCapacity], '#') << "wrote past the room it asks for";
  return std::string(text, end);
}

// Compares every fixed format for `value`; returns the number of mismatches (each reported).
int CompareFixed(double value) {
  int mismatches = 0;
  for (const Format& f : kFixedFormats) {
    std::string expected = Expected(value, f);
    std::string got = Fixed(value, f);
    if (got != expected) {
      ++mismatches;
      ADD_FAILURE() << "value " << std::hexfloat << value << " width " << f.width << " precision "
                    << f.precision << (f.zero_pad ? " zero-padded" : "") << ": got \"" << got
                    << "\", printf gives \"" << expected << "\"";
    }
  }
  return mismatches;
}

TEST(NumberTextTest, FixedMatchesPrintfOnAwkwardValues) {
  const double max_double = std::numeric_limits<double>::max();
  const double min_double = std::numeric_limits<double>::denorm_min();
  std::vector<double> values = {
      0.0,
      -0.0,
      0.5,
      1.5,
      2.5,
      3.5,
      -0.5,
      -1.5,
      -2.5,
      0.05,
      0.15,
      0.25,
      0.35,
      0.45,
      -0.05,
      -0.25,
      9.95,
      99.95,
      999.95,
      999.5,
      9999.5,
      99999.5,
      0.0005,
      0.0015,
      0.0025,
      -0.4,
      -0.04,
      -0.6,
      0.49999999999999994,
      1e-7,
      -1e-7,
      3.5,
      3.4901,
      3.5099,
      14.005,
      28.0,
      1.8,
      16777216.0,
      16777217.0,
      16777215.5,
      9007199254740992.0,
      9007199254740993.0,
      4503599627370495.5,
      4503599627370496.5,
      999999999999999.9,
      1e15,
      1e15 - 0.5,
      1e16,
      1e17 + 0.5,
      1e22,
      1e23,
      static_cast<double>(FLT_MAX),
      static_cast<double>(-FLT_MAX),
      static_cast<double>(FLT_MIN),
      static_cast<double>(std::numeric_limits<float>::denorm_min()),
      max_double,
      -max_double,
      DBL_MIN,
      min_double,
      -min_double,
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN(),
      static_cast<double>(3.49f),
      static_cast<double>(0.05f),
      static_cast<double>(9.95f),
      static_cast<double>(99.95f),
      static_cast<double>(0.15f),
  };
  // Every halfway case at the precisions written, and its neighbours.
  for (int k = -2001; k <= 2001; k += 2) {
    for (double half : {k / 2.0, k / 20.0, k / 2000.0}) {
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.0));
      values.push_back(std::nextafter(half, 1e300));
    }
  }
  for (double power = 1; power < 1e300; power *= 10) {
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(power + 0.5);
  }
  int mismatches = 0;
  for (double value : values) mismatches += CompareFixed(value);
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, FixedMatchesPrintfOnRandomValues) {
  std::mt19937_64 random(20261223);
  int mismatches = 0;
  for (int i = 0; i < 10000 && mismatches < 10; ++i) {
    uint64_t bits = random();
    // Single-precision values of every kind, converted to double as the program does.
    mismatches +=
        CompareFixed(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits))));
    // Doubles of every kind.
    mismatches += CompareFixed(std::bit_cast<double>(bits));
    // Values of the program's own ranges: positions, points, frequencies and totals, with a
    // few decimals, in single and double precision.
    static constexpr double kScales[] = {1, 10, 100, 1000, 20, 200, 2000, 10000};
    double decimal =
        static_cast<double>(static_cast<int64_t>(bits % 2000000) - 1000000) / kScales[bits >> 61];
    mismatches += CompareFixed(decimal);
    mismatches += CompareFixed(static_cast<double>(static_cast<float>(decimal)));
    mismatches +=
        CompareFixed(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 80)));
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, IntegerMatchesPrintf) {
  std::vector<int> values = {0,      1,     -1,    9,      10,      -10,     99,
                             100,    999,   1000,  -999,   9999,    10000,   32767,
                             -32768, 65536, 99999, 100000, INT_MAX, INT_MIN, INT_MIN + 1};
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = random();
    values.push_back(static_cast<int>(bits));
    values.push_back(static_cast<int>(bits % 20000) - 10000);
  }
  int mismatches = 0;
  for (int value : values) {
    for (const Format& f : kIntegerFormats) {
      char expected[64];
      if (f.zero_pad) {
        std::snprintf(expected, sizeof expected, "%0*d", f.width, value);
      } else {
        std::snprintf(expected, sizeof expected, "%*d", f.width, value);
      }
      char text[kNumberTextCapacity];
      std::string got(text, AppendInteger(text, value, f.width, f.zero_pad));
      if (got != expected && ++mismatches < 10) {
        ADD_FAILURE() << value << " width " << f.width << ": got \"" << got << "\", printf gives \""
                      << expected << "\"";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, AppendsAfterWhatIsThere) {
  char text[3 * kNumberTextCapacity];
  char* end = text;
  end = AppendInteger(end, 5, 2, true);
  *end++ = '-';
  end = AppendFixed(end, 3.5, 4, 1);
  *end++ = '|';
  end = AppendFixed(end, -0.0, 3, 0, true);
  EXPECT_EQ(std::string(text, end), "05- 3.5|-00");
}

}  // namespace
}  // namespace zelk

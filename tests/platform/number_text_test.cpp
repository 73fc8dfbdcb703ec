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

// The in-line field writers: the ones a report uses, and a few other shapes.
struct FixedField {
  Format format;
  char* (*write)(char*, double);
};
constexpr FixedField kFixedFields[] = {
    {{4, 1, false}, AppendFixedField<4, 1>}, {{3, 0, false}, AppendFixedField<3, 0>},
    {{1, 0, false}, AppendFixedField<1, 0>}, {{8, 0, false}, AppendFixedField<8, 0>},
    {{6, 2, false}, AppendFixedField<6, 2>}, {{5, 3, false}, AppendFixedField<5, 3>},
};
struct IntegerField {
  Format format;
  char* (*write)(char*, int);
};
constexpr IntegerField kIntegerFields[] = {
    {{2, 0, true}, AppendIntegerField<2, true>}, {{3, 0, false}, AppendIntegerField<3>},
    {{1, 0, false}, AppendIntegerField<1>},      {{3, 0, true}, AppendIntegerField<3, true>},
    {{8, 0, false}, AppendIntegerField<8>},      {{8, 0, true}, AppendIntegerField<8, true>},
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

// What `write` appends to a buffer of the room that the writers ask for.
template <typename Value, typename Write>
std::string Written(Value value, Write write) {
  char text[kNumberTextCapacity + 8];
  text[kNumberTextCapacity] = '#';
  char* end = write(text, value);
  EXPECT_EQ(text[kNumberTextCapacity], '#') << "wrote past the room it asks for";
  return std::string(text, end);
}

// Counts (and reports) a text that differs from printf's.
int Mismatch(double value, const Format& f, const char* writer, const std::string& got,
             const std::string& expected) {
  if (got == expected) return 0;
  ADD_FAILURE() << writer << ": value " << std::hexfloat << value << " width " << f.width
                << " precision " << f.precision << (f.zero_pad ? " zero-padded" : "") << ": got \""
                << got << "\", printf gives \"" << expected << "\"";
  return 1;
}

// Compares every fixed format and field writer for `value`; returns the number of mismatches.
int CompareFixed(double value) {
  int mismatches = 0;
  for (const Format& f : kFixedFormats) {
    std::string got = Written(value, [&](char* out, double v) {
      return AppendFixed(out, v, f.width, f.precision, f.zero_pad);
    });
    mismatches += Mismatch(value, f, "AppendFixed", got, Expected(value, f));
  }
  for (const FixedField& field : kFixedFields) {
    mismatches += Mismatch(value, field.format, "AppendFixedField", Written(value, field.write),
                           Expected(value, field.format));
  }
  return mismatches;
}

// Values where a fixed-point writer can go wrong: halves at every precision written, signed
// zeros, the limits of float and double, powers of ten, infinities and NaNs.
std::vector<double> AwkwardValues() {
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
      static_cast<double>(16777215.0f),
      static_cast<double>(std::nextafter(16777216.0f, 0.0f)),
      2147483647.0,
      2147483647.5,
      2147483648.0,
      2147483648.5,
      4294967295.0,
      4294967296.0,
      4294967296.5,
      99999999.5,
      100000000.0,
      999.95,
      999.9499999999999,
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
  return values;
}

TEST(NumberTextTest, FixedMatchesPrintfOnAwkwardValues) {
  const std::vector<double> values = AwkwardValues();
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
  for (int64_t power = 1; power <= 1000000000; power *= 10) {
    for (int64_t value : {power - 1, power, -power, 1 - power}) {
      values.push_back(static_cast<int>(value));
    }
  }
  auto expected = [](int value, const Format& f) {
    char text[64];
    if (f.zero_pad) {
      std::snprintf(text, sizeof text, "%0*d", f.width, value);
    } else {
      std::snprintf(text, sizeof text, "%*d", f.width, value);
    }
    return std::string(text);
  };
  int mismatches = 0;
  for (int value : values) {
    for (const Format& f : kIntegerFormats) {
      std::string got = Written(
          value, [&](char* out, int v) { return AppendInteger(out, v, f.width, f.zero_pad); });
      mismatches += Mismatch(value, f, "AppendInteger", got, expected(value, f));
    }
    for (const IntegerField& field : kIntegerFields) {
      mismatches += Mismatch(value, field.format, "AppendIntegerField", Written(value, field.write),
                             expected(value, field.format));
    }
    if (mismatches > 10) break;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, DecimalMatchesPrintf) {
  std::vector<uint64_t> values = {0, UINT64_MAX, UINT64_MAX - 1};
  for (uint64_t power = 1; power <= UINT64_MAX / 10; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1, power * 10 - 1});
  }
  for (int bits = 1; bits < 64; ++bits) {  // where the count of bits changes
    const uint64_t power = uint64_t{1} << bits;
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  std::mt19937_64 random(11);
  for (int i = 0; i < 10000; ++i) values.push_back(random() >> (random() % 64));
  for (uint64_t value : values) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%llu", static_cast<unsigned long long>(value));
    ASSERT_EQ(Written(value, AppendDecimal), expected);
  }
}

TEST(NumberTextTest, SmallWholeNumbersOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int64_t limit;
    bool whole;
    uint32_t result;
  } cases[] = {
      {0.0, 1, true, 0},
      {-0.0, 1000, false, 0},
      {999.0, 1000, true, 999},
      {1000.0, 1000, false, 0},
      {999.5, 1000, false, 0},
      {0.5, 1000, false, 0},
      {-1.0, 1000, false, 0},
      {nan, 1000, false, 0},
      {-nan, 1000, false, 0},
      {inf, 1000, false, 0},
      {-inf, 1000, false, 0},
      {1e-300, 1000, false, 0},
      {2147483647.0, int64_t{1} << 31, true, 2147483647u},
      {2147483648.0, int64_t{1} << 31, false, 0},
  };
  for (const Case& c : cases) {
    uint32_t whole = 77;
    EXPECT_EQ(IsSmallWhole(c.value, c.limit, &whole), c.whole) << c.value;
    EXPECT_EQ(whole, c.whole ? c.result : 77) << c.value;
  }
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

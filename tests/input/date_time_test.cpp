#include "input/date_time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/time_values.h"
#include "tables/engine.h"

namespace zelk {
namespace {

// The date fields and the clock fields as "1997-01-01 12:34:56" (integer copies).
std::string Dump(const DateTimeState& state) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", state.date.year,
                state.date.month, state.date.day, state.clock.hours_int, state.clock.minutes_int,
                state.clock.seconds_int);
  return text;
}

int32_t DayNumber(int16_t day, int16_t month, int16_t year) {
  int32_t day_number = 0;
  EXPECT_EQ(Engine::PXDayFromDate(month, day, year, &day_number), kPxSuccess);
  return day_number;
}

TEST(DateTimeTest, ComposesAndSplitsTimeValue) {
  ASSERT_EQ(DayNumber(1, 1, 1997), 729025);
  EXPECT_EQ(DayNumber(1, 1, 97), 729025);
  double t = ComposeTimeValue(729025, 12, 34, 56);
  EXPECT_EQ(t, 62987805296.0);

  DateTimeState state;
  SplitTimeValue(t, state);
  EXPECT_EQ(state.day_number, 729025);
  EXPECT_EQ(Dump(state), "1997-01-01 12:34:56");
  EXPECT_EQ(state.clock.hours, 12);
  EXPECT_EQ(state.clock.minutes, 34);
  EXPECT_EQ(state.clock.seconds, 56);
}

// The sum as the four steps in double precision give it, for every kind of field: the
// largest and smallest, negative ones, and random ones.
TEST(DateTimeTest, ComposesAsTheStepsInDoublePrecision) {
  const auto steps = [](int32_t day_number, int16_t hours, int16_t minutes, int16_t seconds) {
    double t = seconds;
    t = t + 60.0 * minutes;
    t = t + 3600.0 * hours;
    return t + 86400.0 * day_number;
  };
  const int32_t kDays[] = {0, 1, -1, 729025, INT32_MAX, INT32_MIN};
  const int16_t kFields[] = {0, 1, -1, 59, 60, 99, INT16_MAX, INT16_MIN};
  for (int32_t day : kDays) {
    for (int16_t hours : kFields) {
      for (int16_t minutes : kFields) {
        for (int16_t seconds : kFields) {
          ASSERT_EQ(std::bit_cast<uint64_t>(ComposeTimeValue(day, hours, minutes, seconds)),
                    std::bit_cast<uint64_t>(steps(day, hours, minutes, seconds)))
              << day << " " << hours << " " << minutes << " " << seconds;
        }
      }
    }
  }
  std::mt19937 random(1997);
  for (int i = 0; i < 100000; ++i) {
    const auto day = static_cast<int32_t>(random());
    const auto hours = static_cast<int16_t>(random()), minutes = static_cast<int16_t>(random()),
               seconds = static_cast<int16_t>(random());
    ASSERT_EQ(std::bit_cast<uint64_t>(ComposeTimeValue(day, hours, minutes, seconds)),
              std::bit_cast<uint64_t>(steps(day, hours, minutes, seconds)));
  }
}

TEST(DateTimeTest, SplitsAcrossMidnight) {
  DateTimeState state;
  SplitTimeValue(ComposeTimeValue(DayNumber(2, 1, 1997), 0, 30, 0) - 3600, state);
  EXPECT_EQ(Dump(state), "1997-01-01 23:30:00");
}

TEST(DateTimeTest, DurationSplitsWithoutDate) {
  DateTimeState state;
  state.date = {15, 3, 2001};  // a split clears what an earlier date left
  SplitTimeValue(3725, state);
  EXPECT_EQ(state.day_number, 0);
  EXPECT_EQ(Dump(state), "0000-00-00 01:02:05");
}

TEST(DateTimeTest, FractionOfSecondStaysInDoubleOnly) {
  DateTimeState state;
  SplitTimeValue(62987805296.5, state);
  EXPECT_EQ(state.clock.seconds, 56.5);
  EXPECT_EQ(state.clock.seconds_int, 56);
}

TEST(DateTimeTest, ValuesOutsideTheCalendarSplitSafely) {
  for (double t : {1e300, -1e300, 86400.0 * 5e9}) {
    DateTimeState state;
    state.date = {15, 3, 2001};
    SplitTimeValue(t, state);
    EXPECT_EQ(state.date.year, 0) << t;
    EXPECT_EQ(state.date.month, 0) << t;
    EXPECT_EQ(state.date.day, 0) << t;
  }
}

// The clock fields of the day `day_number`, with std::floor and the library's rounding, step by
// step as the split defines them, with the range ends of the integer copies.
ClockFields ClockByLibrary(double time_value, int32_t day_number) {
  auto truncate = [](double value) -> int16_t {
    if (std::isnan(value)) return 0;
    if (value >= 32767.0) return INT16_MAX;
    if (value <= -32768.0) return INT16_MIN;
    return static_cast<int16_t>(value);
  };
  ClockFields clock;
  const double rest = time_value - 86400.0 * day_number;
  clock.hours = std::floor(rest / 3600.0);
  clock.minutes = std::floor((rest - 3600.0 * clock.hours) / 60.0);
  clock.seconds = rest - 3600.0 * clock.hours - 60.0 * clock.minutes;
  clock.hours_int = truncate(clock.hours);
  clock.minutes_int = truncate(clock.minutes);
  clock.seconds_int = truncate(clock.seconds);
  return clock;
}

// Equal as numbers and in the sign of a zero, NaN equal to NaN.
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

TEST(DateTimeTest, FieldsAsTheLibraryGivesThem) {
  const std::vector<double> values = testing::TimeValuesOfEveryKind();
  DateTimeState state;
  for (double t : values) {
    SplitTimeValue(t, state);
    const double days = t / 86400.0;
    const int32_t day_number = std::isnan(days)        ? 0
                               : days >= 2147483647.0  ? INT32_MAX
                               : days <= -2147483648.0 ? INT32_MIN
                                                       : static_cast<int32_t>(days);
    ASSERT_EQ(state.day_number, day_number) << t;
    DateFields date;
    Engine::PXDateFromDay(day_number, &date.month, &date.day, &date.year);
    ASSERT_EQ(state.date.year, date.year) << t;
    ASSERT_EQ(state.date.month, date.month) << t;
    ASSERT_EQ(state.date.day, date.day) << t;
    const ClockFields expected = ClockByLibrary(t, state.day_number);
    ASSERT_TRUE(Same(state.clock.hours, expected.hours)) << t;
    ASSERT_TRUE(Same(state.clock.minutes, expected.minutes)) << t;
    ASSERT_TRUE(Same(state.clock.seconds, expected.seconds)) << t;
    ASSERT_EQ(state.clock.hours_int, expected.hours_int) << t;
    ASSERT_EQ(state.clock.minutes_int, expected.minutes_int) << t;
    ASSERT_EQ(state.clock.seconds_int, expected.seconds_int) << t;
  }
}

TEST(DateTimeTest, LooksUpThreeLetterMonthNames) {
  struct Case {
    const char* name;
    int16_t month;
  };
  static const Case kCases[] = {
      {"JAN", 1},  {"FEB", 2},       {"MAR", 3}, {"APR", 4},  {"MAY", 5},  {"JUN", 6},
      {"JUL", 7},  {"AUG", 8},       {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DEC", 12},
      {"SEPT", 7}, {"SEPTEMBER", 7}, {"", 7},    {"sep", 7},  {"SE", 7},
  };
  for (const Case& c : kCases) {
    DateFields date;
    date.month = 7;
    LookUpMonthName(c.name, date);
    EXPECT_EQ(date.month, c.month) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace zelk

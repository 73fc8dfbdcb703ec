#include "input/time_split_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/time_values.h"

namespace zelk {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kWholeLimit = 1099511627776.0;         // 2^40
const double kDay = ComposeTimeValue(730559, 0, 0, 0);  // 15-03-2001 00:00:00

// Every field of a split: the day number, the date and the clock, the doubles by their bits.
std::string Dump(const DateTimeState& state) {
  char text[200];
  std::snprintf(text, sizeof text, "day %d date %d-%d-%d clock %d:%d:%d bits %llx %llx %llx",
                state.day_number, state.date.year, state.date.month, state.date.day,
                state.clock.hours_int, state.clock.minutes_int, state.clock.seconds_int,
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(state.clock.hours)),
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(state.clock.minutes)),
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(state.clock.seconds)));
  return text;
}

std::string PlainSplit(double time_value) {
  DateTimeState state;
  SplitTimeValue(time_value, state);
  return Dump(state);
}

TEST(TimeSplitCacheTest, WholeSecondsFromZeroToBelowTwoToTheForty) {
  struct Case {
    double time_value;
    bool whole;
    uint64_t seconds;
  } cases[] = {
      {0, true, 0},
      {1, true, 1},
      {kDay + 59, true, 63120297659},
      {kWholeLimit - 1, true, 1099511627775},
      {kWholeLimit, false, 0},
      {kWholeLimit + 1, false, 0},
      {std::nextafter(kWholeLimit, 0), false, 0},  // a fraction below the limit
      {-0.0, false, 0},
      {-1, false, 0},
      {0.5, false, 0},
      {1e-310, false, 0},
      {kNan, false, 0},
      {-kNan, false, 0},
      {kInf, false, 0},
      {-kInf, false, 0},
      {1e300, false, 0},
  };
  for (const Case& c : cases) {
    uint64_t seconds = 77;
    EXPECT_EQ(TimeSplitCache::WholeSeconds(c.time_value, &seconds), c.whole) << c.time_value;
    EXPECT_EQ(seconds, c.whole ? c.seconds : 77) << c.time_value;
  }
}

TEST(TimeSplitCacheTest, SplitsWholeSecondsIntoDayAndClock) {
  struct Case {
    uint64_t seconds;
    int32_t day;
    const char* clock;
  } cases[] = {
      {0, 0, "0:0:0"},
      {59, 0, "0:0:59"},
      {60, 0, "0:1:0"},
      {3599, 0, "0:59:59"},
      {3600, 0, "1:0:0"},
      {86399, 0, "23:59:59"},
      {86400, 1, "0:0:0"},
      {63120297659, 730559, "0:0:59"},
      {1099511627775, 12725829, "0:36:15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeSplitCache::DayOf(c.seconds), c.day) << c.seconds;
    TimeSplitCache cache;
    cache.Enter(c.seconds);
    EXPECT_EQ(cache.day_number(), c.day) << c.seconds;
    EXPECT_EQ(cache.hours(), TimeSplitCache::HourOf(c.seconds)) << c.seconds;
    uint32_t second = 0;
    ASSERT_TRUE(cache.InHour(static_cast<double>(c.seconds), &second)) << c.seconds;
    ClockFields clock;
    cache.SetClockInHour(second, clock);
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d:%d", clock.hours_int, clock.minutes_int,
                  clock.seconds_int);
    EXPECT_EQ(text, std::string(c.clock)) << c.seconds;
    EXPECT_EQ(clock.hours, clock.hours_int);
    EXPECT_EQ(clock.minutes, clock.minutes_int);
    EXPECT_EQ(clock.seconds, clock.seconds_int);
  }
}

TEST(TimeSplitCacheTest, TakesOnlyWholeSecondsOfTheRememberedHour) {
  TimeSplitCache cache;
  uint32_t second = 7;
  EXPECT_FALSE(cache.InHour(0, &second));  // nothing remembered yet
  const double hour = kDay + 5 * 3600;     // 15-03-2001 05:00:00
  cache.Enter(static_cast<uint64_t>(hour) + 1234);
  EXPECT_EQ(cache.day_number(), 730559);
  EXPECT_EQ(cache.date().day, 15);
  EXPECT_EQ(cache.date().month, 3);
  EXPECT_EQ(cache.date().year, 2001);
  EXPECT_EQ(cache.hours(), 5);
  struct Case {
    double time_value;
    bool in_hour;
    uint32_t second;
  } cases[] = {
      {hour, true, 0},
      {hour + 1, true, 1},
      {hour + 3599, true, 3599},
      {hour + 3600, false, 0},
      {hour - 1, false, 0},
      {hour + 0.5, false, 0},
      {std::nextafter(hour + 3600, 0), false, 0},
      {hour + 86400, false, 0},
      {-hour, false, 0},
      {kNan, false, 0},
      {kInf, false, 0},
      {0, false, 0},
  };
  for (const Case& c : cases) {
    second = 7;
    EXPECT_EQ(cache.InHour(c.time_value, &second), c.in_hour) << c.time_value - hour;
    EXPECT_EQ(second, c.in_hour ? c.second : 7) << c.time_value - hour;
  }
  // The same day again keeps the hour; another day forgets it, whatever its date.
  cache.EnterDay(730559);
  EXPECT_TRUE(cache.InHour(hour + 10, &second));
  for (int32_t day : {730560, 0, -1, INT32_MIN, INT32_MAX}) {
    cache.Enter(static_cast<uint64_t>(hour));
    cache.EnterDay(day);
    EXPECT_EQ(cache.day_number(), day);
    EXPECT_FALSE(cache.InHour(hour + 10, &second)) << day;
    if (day <= 0 || day == INT32_MAX) {
      EXPECT_EQ(cache.date().year, 0) << day;
    }
  }
  // The last hour below 2^40 takes only the seconds below it.
  cache.Enter(1099511627775);
  EXPECT_TRUE(cache.InHour(kWholeLimit - 1, &second));
  EXPECT_FALSE(cache.InHour(kWholeLimit, &second));
  // Day 0, which the calendar refuses, has hours like another.
  cache.Enter(3725);
  EXPECT_TRUE(cache.InHour(3725, &second));
  EXPECT_EQ(second, 125u);
  EXPECT_EQ(cache.hours(), 1);
  EXPECT_EQ(cache.date().year, 0);
}

TEST(TimeSplitCacheTest, GivesThePlainSplitWhateverCameBefore) {
  // In the order above (mostly a new day each time), sorted (day after day, as a log comes),
  // and shuffled; one cache for each order. The day of every split is the one remembered.
  const std::vector<double> values = testing::TimeValuesOfEveryKind();
  std::vector<std::vector<double>> orders = {values, values, values};
  std::sort(orders[1].begin(), orders[1].end(), [](double a, double b) { return a < b; });
  std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937_64(7));
  for (const std::vector<double>& order : orders) {
    TimeSplitCache cache;
    DateTimeState state;
    for (double t : order) {
      SplitTimeValue(t, state, cache);
      ASSERT_EQ(Dump(state), PlainSplit(t)) << t;
      ASSERT_EQ(cache.day_number(), state.day_number) << t;
      ASSERT_EQ(cache.date().year, state.date.year) << t;
      ASSERT_EQ(cache.date().month, state.date.month) << t;
      ASSERT_EQ(cache.date().day, state.date.day) << t;
    }
  }
}

TEST(TimeSplitCacheTest, OneCacheSplitsDaysInAnyOrder) {
  // The cache remembers the last day and its date; every split must still give its own day:
  // the rest of that day, its neighbours, the same hour of another day, a duration, values
  // outside the calendar, and a day again after a split of it in fractions.
  const int32_t first = 730178;  // 28-02-2000
  struct Case {
    double time_value;
    const char* dump;
  } cases[] = {
      {ComposeTimeValue(first, 10, 0, 0), "2000-02-28 10:00:00"},
      {ComposeTimeValue(first, 11, 5, 0), "2000-02-28 11:05:00"},
      {ComposeTimeValue(first + 1, 0, 1, 0), "2000-02-29 00:01:00"},
      {ComposeTimeValue(first, 23, 59, 0), "2000-02-28 23:59:00"},
      {3725, "0000-00-00 01:02:05"},
      {1e300, "0000-00-00 32767:00:00"},
      {ComposeTimeValue(first + 2, 0, 0, 0), "2000-03-01 00:00:00"},
      {ComposeTimeValue(first + 2, 12, 0, 0), "2000-03-01 12:00:00"},
      {ComposeTimeValue(first + 2, 12, 59, 59), "2000-03-01 12:59:59"},
      {ComposeTimeValue(first + 2, 13, 0, 0), "2000-03-01 13:00:00"},
      {ComposeTimeValue(first + 2, 23, 59, 59), "2000-03-01 23:59:59"},
      {ComposeTimeValue(first + 3, 0, 0, 0), "2000-03-02 00:00:00"},
      {ComposeTimeValue(first + 2, 11, 59, 59), "2000-03-01 11:59:59"},
      {ComposeTimeValue(first + 3, 11, 30, 0), "2000-03-02 11:30:00"},
      {ComposeTimeValue(first, 5, 0, 0) + 0.5, "2000-02-28 05:00:00"},
      {ComposeTimeValue(first, 5, 0, 1), "2000-02-28 05:00:01"},
      {-90000, "0000-00-00 -1:00:00"},
      {ComposeTimeValue(first + 3, 11, 30, 15), "2000-03-02 11:30:15"},
      {0, "0000-00-00 00:00:00"},
      {3725, "0000-00-00 01:02:05"},
  };
  TimeSplitCache cache;
  DateTimeState state;
  for (const Case& c : cases) {
    SplitTimeValue(c.time_value, state, cache);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", state.date.year,
                  state.date.month, state.date.day, state.clock.hours_int, state.clock.minutes_int,
                  state.clock.seconds_int);
    EXPECT_EQ(text, std::string(c.dump)) << c.time_value;
    EXPECT_EQ(Dump(state), PlainSplit(c.time_value)) << c.time_value;
  }
}

}  // namespace
}  // namespace zelk

#include "input/date_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(DateTimeTest, OneStateSplitsDaysInAnyOrder) {
  // The state remembers the last day's date; every split must still give its own day.
  const int32_t first = DayNumber(28, 2, 2000);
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
  };
  DateTimeState state;
  for (const Case& c : cases) {
    SplitTimeValue(c.time_value, state);
    EXPECT_EQ(Dump(state), c.dump) << c.time_value;
  }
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

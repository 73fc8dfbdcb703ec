/*
 * Breaks a time value in seconds into day number, date and clock fields, and turns month
 * abbreviations into numbers. A split first derives the day number, since both the calendar
 * conversion and the clock arithmetic start from it. Results go into structures that the caller
 * owns.
 */
#include "input/date_time.h"

#include <cmath>
#include <cstdint>

#include "tables/engine.h"

namespace zelk {

namespace {

using date_time_internal::kSecondsPerDay;
using date_time_internal::kSecondsPerHour;
using date_time_internal::kSecondsPerMinute;

// Calendar order matters: index plus one is the month number, so "MAR" at index 2 gives 3.
constexpr std::string_view kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int32_t TruncateToInt32(double value) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// std::floor without a library call: exact for every value, -0 included.
double Floor(double value) {
  // The negated test also catches NaN, so the int64_t cast below stays in range.
  if (!(std::fabs(value) < 4503599627370496.0)) return std::floor(value);  // 2^52: whole, or NaN
  const auto truncated = static_cast<double>(static_cast<int64_t>(value));
  if (truncated == value) return value;  // keeps the sign of a zero
  // The cast rounds toward zero, so -1.5 becomes -1 and needs one less.
  return truncated > value ? truncated - 1 : truncated;
}

}  // namespace

int16_t TruncateToInt16(double value) {
  if (value > -32768.0 && value < 32767.0) return static_cast<int16_t>(value);  // not NaN
  if (std::isnan(value)) return 0;
  return value > 0 ? INT16_MAX : INT16_MIN;
}

int32_t DayNumberOfTime(double time_value) {
  return TruncateToInt32(time_value / kSecondsPerDay);
}

DateFields DateOfDayNumber(int32_t day_number) {
  DateFields date;
  // The call takes month before day; both are int16_t, so the compiler would not notice a swap.
  Engine::PXDateFromDay(day_number, &date.month, &date.day, &date.year);
  return date;
}

void SplitClock(double time_value, int32_t day_number, ClockFields& clock) {
  // Widening the constant keeps the product in double; in float, large products could be rounded.
  double rest = time_value - static_cast<double>(kSecondsPerDay) * day_number;
  // Flooring makes negative values borrow: -1 on day 0 gives -1 hours, 59 minutes, 59 seconds.
  clock.hours = Floor(rest / kSecondsPerHour);
  clock.minutes = Floor((rest - kSecondsPerHour * clock.hours) / kSecondsPerMinute);
  clock.seconds = rest - kSecondsPerHour * clock.hours - kSecondsPerMinute * clock.minutes;
  clock.hours_int = TruncateToInt16(clock.hours);
  clock.minutes_int = TruncateToInt16(clock.minutes);
  clock.seconds_int = TruncateToInt16(clock.seconds);
}

void SplitTimeValue(double time_value, DateTimeState& state) {
  state.day_number = DayNumberOfTime(time_value);
  state.date = DateOfDayNumber(state.day_number);
  SplitClock(time_value, state.day_number, state.clock);
}

void LookUpMonthName(std::string_view name, DateFields& date) {
  for (int i = 0; i < 12; ++i) {
    if (name == kMonthNames[i]) {
      date.month = static_cast<int16_t>(i + 1);
      return;
    }
  }
}

}  // namespace zelk

#pragma once

#include <cstdint>
#include <string_view>

namespace zelk {

// Day, month and four-digit year, as the last parsed date or time-value split left them.
struct DateFields {
  int16_t day = 0;
  int16_t month = 0;
  int16_t year = 0;
};

// Hours, minutes and seconds of the last split, as doubles and as integer copies.
struct ClockFields {
  double hours = 0;
  double minutes = 0;
  double seconds = 0;
  int16_t hours_int = 0;
  int16_t minutes_int = 0;
  int16_t seconds_int = 0;
};

// The date and time values that the phases hand on: every split and every parsed date
// overwrites them, and the summary sheet prints the date fields as the last split left them.
// Nothing else is kept here: a split gives the same fields whatever came before it.
struct DateTimeState {
  int32_t day_number = 0;  // not reset between lines
  DateFields date;
  ClockFields clock;
};

// A time value counts seconds: day number x 86400 + seconds since midnight.
// Adds seconds, 60 x minutes, 3600 x hours and 86400 x day number, in that order.
inline double ComposeTimeValue(int32_t day_number, int16_t hours, int16_t minutes, int16_t seconds);

// Splits `time_value` into the day number, the date fields (0, 0, 0 for a day number the
// calendar refuses, such as 0 for a duration) and the clock fields. This is the plain split,
// in double precision and with the calendar every time; a writer of many splits uses the
// one with a TimeSplitCache (input/time_split_cache.h), which gives the same fields.
void SplitTimeValue(double time_value, DateTimeState& state);

// The parts of the plain split, for the split with a cache.
// The day number of `time_value`: its quotient by a day, truncated toward zero to 32 bits
// (NaN gives 0, values beyond the range its nearest end).
int32_t DayNumberOfTime(double time_value);
// The date of `day_number`; 0, 0, 0 for a day number that the calendar refuses.
DateFields DateOfDayNumber(int32_t day_number);
// Sets `clock` to the hours, minutes and seconds of `time_value` on day `day_number`, in double
// precision with the integer copies truncated to 16 bits.
void SplitClock(double time_value, int32_t day_number, ClockFields& clock);

// Sets date.month to 1..12 for "JAN".."DEC" (exact, whole text); any other text leaves it.
void LookUpMonthName(std::string_view name, DateFields& date);

// Converts to a 16-bit integer, truncating toward zero; NaN gives 0 and values beyond the
// range give its nearest end.
int16_t TruncateToInt16(double value);

namespace date_time_internal {

// Seconds per day, hour and minute, as single-precision constants.
inline constexpr float kSecondsPerDay = 86400;
inline constexpr float kSecondsPerHour = 3600;
inline constexpr float kSecondsPerMinute = 60;

}  // namespace date_time_internal

inline double ComposeTimeValue(int32_t day_number, int16_t hours, int16_t minutes,
                               int16_t seconds) {
  using namespace date_time_internal;
  // Each term and each sum in double precision is a whole number of magnitude below 2^53,
  // which a double holds exactly: the sum taken in integers is the same value.
  constexpr auto kMinute = static_cast<int64_t>(kSecondsPerMinute);
  constexpr auto kHour = static_cast<int64_t>(kSecondsPerHour);
  constexpr auto kDay = static_cast<int64_t>(kSecondsPerDay);
  return static_cast<double>(int64_t{seconds} + kMinute * minutes + kHour * hours +
                             kDay * day_number);
}

}  // namespace zelk

#pragma once

#include <bit>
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
struct DateTimeState {
  int32_t day_number = 0;  // not reset between lines
  DateFields date;
  ClockFields clock;
  // The last day number that SplitTimeValue turned into a date, and that date: the QSOs of a
  // log come day by day, so most splits need no calendar.
  int32_t split_day_number = 0;
  DateFields split_date;
  // The start, in seconds, of the last hour that SplitTimeValue split in whole seconds, with
  // its day number and hour: the next QSO of that hour costs a subtraction. The first start
  // matches no time value.
  uint64_t split_hour_start = uint64_t{1} << 63;
  int32_t split_hour_day_number = 0;
  int16_t split_hour = 0;
  // split_hour_start where that hour lies on split_day_number and the calendar has given that
  // day a date (day number 0 has none); else the first start. The next split tests only this.
  uint64_t dated_hour_start = uint64_t{1} << 63;
};

// A time value counts seconds: day number x 86400 + seconds since midnight.
// Adds seconds, 60 x minutes, 3600 x hours and 86400 x day number, in that order.
inline double ComposeTimeValue(int32_t day_number, int16_t hours, int16_t minutes, int16_t seconds);

// Splits `time_value` into the day number, the date fields (0, 0, 0 for a day number the
// calendar refuses, such as 0 for a duration) and the clock fields.
inline void SplitTimeValue(double time_value, DateTimeState& state);

namespace date_time_internal {

// SplitTimeValue for every value: the calendar, the clock and what the state remembers.
void SplitAnyTimeValue(double time_value, DateTimeState& state);

// Seconds per day, hour and minute, as single-precision constants.
inline constexpr float kSecondsPerDay = 86400;
inline constexpr float kSecondsPerHour = 3600;
inline constexpr float kSecondsPerMinute = 60;

// Sets the clock fields to `hours` and the minutes and seconds of `rest_of_hour` seconds.
inline void SetWholeClock(int16_t hours, int16_t rest_of_hour, ClockFields& clock) {
  clock.hours_int = hours;
  clock.minutes_int = static_cast<int16_t>(rest_of_hour / 60);
  clock.seconds_int = static_cast<int16_t>(rest_of_hour % 60);
  clock.hours = clock.hours_int;
  clock.minutes = clock.minutes_int;
  clock.seconds = clock.seconds_int;
}

// Below 2^40 seconds (as the bits of a double) the split of whole seconds is exact in integers.
inline constexpr uint64_t kWholeSecondsLimitBits = 0x4270000000000000;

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

inline void SplitTimeValue(double time_value, DateTimeState& state) {
  // Most splits come in whole seconds within the hour of the split before, on a day that the
  // calendar has given a date: they take the values the state remembers.
  if (std::bit_cast<uint64_t>(time_value) < date_time_internal::kWholeSecondsLimitBits) {
    const auto seconds = static_cast<uint64_t>(time_value);
    const uint64_t rest_of_hour = seconds - state.dated_hour_start;
    if (rest_of_hour < 3600 && static_cast<double>(seconds) == time_value) {
      state.day_number = state.split_day_number;
      state.date = state.split_date;
      date_time_internal::SetWholeClock(state.split_hour, static_cast<int16_t>(rest_of_hour),
                                        state.clock);
      return;
    }
  }
  date_time_internal::SplitAnyTimeValue(time_value, state);
}

// Sets date.month to 1..12 for "JAN".."DEC" (exact, whole text); any other text leaves it.
void LookUpMonthName(std::string_view name, DateFields& date);

// Converts to a 16-bit integer, truncating toward zero; NaN gives 0 and values beyond the
// range give its nearest end.
int16_t TruncateToInt16(double value);

}  // namespace zelk

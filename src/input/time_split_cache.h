#pragma once

#include <bit>
#include <cstdint>

#include "input/date_time.h"

namespace zelk {

// Remembers the day of the last time value split with it, with the date that the calendar gave
// that day, and the last hour of that day that a split of whole seconds met, so that the next
// split in that hour needs neither the calendar nor a division by the length of a day or an
// hour. It is also the one place where whole seconds are taken apart into day, hour, minute
// and second. A cache only: what it remembers changes how fast a split comes, never what it
// gives.
class TimeSplitCache {
 public:
  static constexpr uint32_t kSecondsPerDay = 86400;
  static constexpr uint32_t kSecondsPerHour = 3600;

  // True when `time_value` is whole seconds from 0 up to below 2^40, where the split in
  // integers is exact, with them in *seconds; false, *seconds left, for fractions, negative
  // values, -0, NaN and larger values.
  static bool WholeSeconds(double time_value, uint64_t* seconds) {
    if (std::bit_cast<uint64_t>(time_value) >= kWholeSecondsLimitBits) return false;
    const auto whole = static_cast<int64_t>(time_value);  // from 0 up: in range
    if (static_cast<double>(whole) != time_value) return false;
    *seconds = static_cast<uint64_t>(whole);
    return true;
  }
  // The day number of whole seconds. REQUIRES: seconds below 2^40.
  static int32_t DayOf(uint64_t seconds) { return static_cast<int32_t>(seconds / kSecondsPerDay); }
  // The hour of the day of whole seconds.
  static int16_t HourOf(uint64_t seconds) {
    return static_cast<int16_t>(seconds % kSecondsPerDay / kSecondsPerHour);
  }

  // True when `time_value` is whole seconds (as WholeSeconds takes them) in the remembered
  // hour, with the seconds since that hour began in *second_of_hour; false, *second_of_hour
  // left, for every other value and while no hour is remembered.
  bool InHour(double time_value, uint32_t* second_of_hour) const {
    if (std::bit_cast<uint64_t>(time_value) >= kWholeSecondsLimitBits) return false;
    const auto seconds = static_cast<int64_t>(time_value);
    const uint64_t rest = static_cast<uint64_t>(seconds) - hour_start_;  // huge before the start
    if (rest >= kSecondsPerHour || static_cast<double>(seconds) != time_value) return false;
    *second_of_hour = static_cast<uint32_t>(rest);
    return true;
  }
  // Sets `clock`, the doubles too, to the remembered hour and the minutes and seconds of
  // `second_of_hour`. REQUIRES: an hour remembered; second_of_hour < kSecondsPerHour.
  void SetClockInHour(uint32_t second_of_hour, ClockFields& clock) const {
    clock.hours_int = hours_;
    clock.minutes_int = static_cast<int16_t>(second_of_hour / 60);
    clock.seconds_int = static_cast<int16_t>(second_of_hour % 60);
    clock.hours = clock.hours_int;
    clock.minutes = clock.minutes_int;
    clock.seconds = clock.seconds_int;
  }

  // Makes the day and the hour of `seconds` the remembered ones. REQUIRES: whole seconds as
  // WholeSeconds gives them.
  void Enter(uint64_t seconds);
  // Makes `day_number` the remembered day, with its date from DateOfDayNumber; the calendar
  // runs only when that is another day than the one remembered, which forgets the hour.
  void EnterDay(int32_t day_number);

  // The remembered day, its date and the remembered hour. REQUIRES: a day entered (for the
  // hour, an hour).
  int32_t day_number() const { return day_number_; }
  const DateFields& date() const { return date_; }
  int16_t hours() const { return hours_; }

 private:
  // Below 2^40 seconds, as the bits of a double, the split of whole seconds is exact in
  // integers; -0, negative values and NaN have bits above.
  static constexpr uint64_t kWholeSecondsLimitBits = 0x4270000000000000;
  // An hour start that no whole seconds below 2^40 reach.
  static constexpr uint64_t kNoHourStart = uint64_t{1} << 63;

  uint64_t hour_start_ = kNoHourStart;  // the remembered hour's first second, when there is one
  int16_t hours_ = 0;
  int32_t day_number_ = 0;
  DateFields date_;
  bool entered_ = false;  // a day is remembered
};

namespace time_split_internal {

// SplitTimeValue with a cache for every value that the remembered hour does not take.
void SplitOutsideHour(double time_value, DateTimeState& state, TimeSplitCache& cache);

}  // namespace time_split_internal

// SplitTimeValue(time_value, state), the same fields, with `cache` remembering the day: the
// day of this split is the one remembered afterwards, whatever the value, and the hour of
// whole seconds too.
inline void SplitTimeValue(double time_value, DateTimeState& state, TimeSplitCache& cache) {
  // Most splits come in whole seconds in the hour of the split before.
  if (uint32_t second = 0; cache.InHour(time_value, &second)) {
    state.day_number = cache.day_number();
    state.date = cache.date();
    cache.SetClockInHour(second, state.clock);
    return;
  }
  time_split_internal::SplitOutsideHour(time_value, state, cache);
}

}  // namespace zelk

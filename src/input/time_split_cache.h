#pragma once

#include <bit>
#include <cstdint>

#include "input/date_time.h"

namespace zelk {

// Remembers the day of the last time value split with it and the date that the calendar gave
// that day, so that the next split of whole seconds on that day needs neither the calendar nor
// a division by the length of a day. It is also the one place where whole seconds are taken
// apart into day, hour, minute and second. A cache only: what it remembers changes how fast a
// split comes, never what it gives.
class TimeSplitCache {
 public:
  static constexpr uint32_t kSecondsPerDay = 86400;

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
  // The seconds since the day of `seconds` began.
  static uint32_t SecondOfDay(uint64_t seconds) {
    return static_cast<uint32_t>(seconds % kSecondsPerDay);
  }
  // Sets `clock` to the hours, minutes and seconds of `second_of_day`, the doubles too.
  // REQUIRES: second_of_day < kSecondsPerDay.
  static void SetClock(uint32_t second_of_day, ClockFields& clock) {
    clock.hours_int = static_cast<int16_t>(second_of_day / 3600);
    clock.minutes_int = static_cast<int16_t>(second_of_day % 3600 / 60);
    clock.seconds_int = static_cast<int16_t>(second_of_day % 60);
    clock.hours = clock.hours_int;
    clock.minutes = clock.minutes_int;
    clock.seconds = clock.seconds_int;
  }

  // True when `time_value` is whole seconds (as WholeSeconds takes them) on the remembered
  // day, with the seconds since that day began in *second_of_day; false, *second_of_day left,
  // for every other value and before any day is remembered.
  bool InDay(double time_value, uint32_t* second_of_day) const {
    if (std::bit_cast<uint64_t>(time_value) >= kWholeSecondsLimitBits) return false;
    const auto seconds = static_cast<int64_t>(time_value);
    const uint64_t rest = static_cast<uint64_t>(seconds) - day_start_;  // huge before the start
    if (rest >= kSecondsPerDay || static_cast<double>(seconds) != time_value) return false;
    *second_of_day = static_cast<uint32_t>(rest);
    return true;
  }

  // Makes `day_number` the remembered day, with its date from DateOfDayNumber; the calendar
  // runs only when that is another day than the one remembered.
  void EnterDay(int32_t day_number);

  // The remembered day and its date. REQUIRES: a day entered.
  int32_t day_number() const { return day_number_; }
  const DateFields& date() const { return date_; }

 private:
  // Below 2^40 seconds, as the bits of a double, the split of whole seconds is exact in
  // integers; -0, negative values and NaN have bits above.
  static constexpr uint64_t kWholeSecondsLimitBits = 0x4270000000000000;
  // A day start that no whole seconds below 2^40 reach.
  static constexpr uint64_t kNoDayStart = uint64_t{1} << 63;

  uint64_t day_start_ = kNoDayStart;  // the remembered day's first second, when it has one
  int32_t day_number_ = 0;
  DateFields date_;
  bool entered_ = false;
};

namespace time_split_internal {

// SplitTimeValue with a cache for every value that the remembered day does not take.
void SplitOutsideDay(double time_value, DateTimeState& state, TimeSplitCache& cache);

}  // namespace time_split_internal

// SplitTimeValue(time_value, state), the same fields, with `cache` remembering the day: the
// day of this split is the one remembered afterwards, whatever the value.
inline void SplitTimeValue(double time_value, DateTimeState& state, TimeSplitCache& cache) {
  // Most splits come in whole seconds on the day of the split before.
  if (uint32_t second = 0; cache.InDay(time_value, &second)) {
    state.day_number = cache.day_number();
    state.date = cache.date();
    TimeSplitCache::SetClock(second, state.clock);
    return;
  }
  time_split_internal::SplitOutsideDay(time_value, state, cache);
}

}  // namespace zelk

#include "input/time_split_cache.h"

namespace zelk {

// The integer split is exact below 2^40: every quotient of it (by 86400, 3600 and 60) lies at
// least 1/86400 below the next whole number there, far more than the rounding of a double's
// division near it, so the divisions and floors of the plain split give the same numbers.
static_assert(TimeSplitCache::kSecondsPerDay == date_time_internal::kSecondsPerDay);
static_assert(TimeSplitCache::kSecondsPerHour == date_time_internal::kSecondsPerHour);

void TimeSplitCache::EnterDay(int32_t day_number) {
  if (entered_ && day_number == day_number_) return;
  entered_ = true;
  day_number_ = day_number;
  date_ = DateOfDayNumber(day_number);
  hour_start_ = kNoHourStart;
}

void TimeSplitCache::Enter(uint64_t seconds) {
  EnterDay(DayOf(seconds));
  hours_ = HourOf(seconds);
  hour_start_ = seconds - seconds % kSecondsPerHour;  // a day is whole hours long
}

void time_split_internal::SplitOutsideHour(double time_value, DateTimeState& state,
                                           TimeSplitCache& cache) {
  if (uint64_t seconds = 0; TimeSplitCache::WholeSeconds(time_value, &seconds)) {
    cache.Enter(seconds);
    cache.SetClockInHour(static_cast<uint32_t>(seconds % TimeSplitCache::kSecondsPerHour),
                         state.clock);
  } else {
    cache.EnterDay(DayNumberOfTime(time_value));
    SplitClock(time_value, cache.day_number(), state.clock);
  }
  state.day_number = cache.day_number();
  state.date = cache.date();
}

}  // namespace zelk

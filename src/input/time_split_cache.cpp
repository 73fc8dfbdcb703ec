#include "input/time_split_cache.h"

namespace zelk {

// The integer split is exact below 2^40: every quotient of it (by 86400, 3600 and 60) lies at
// least 1/86400 below the next whole number there, far more than the rounding of a double's
// division near it, so the divisions and floors of the plain split give the same numbers.
static_assert(TimeSplitCache::kSecondsPerDay == date_time_internal::kSecondsPerDay);

void TimeSplitCache::EnterDay(int32_t day_number) {
  if (entered_ && day_number == day_number_) return;
  entered_ = true;
  day_number_ = day_number;
  date_ = DateOfDayNumber(day_number);
  // Whole seconds below 2^40 lie on days 0 to 2^40 / 86400.
  constexpr int64_t kDaysOfWholeSeconds = (int64_t{1} << 40) / kSecondsPerDay + 1;
  day_start_ = day_number >= 0 && day_number < kDaysOfWholeSeconds
                   ? static_cast<uint64_t>(day_number) * kSecondsPerDay
                   : kNoDayStart;
}

void time_split_internal::SplitOutsideDay(double time_value, DateTimeState& state,
                                          TimeSplitCache& cache) {
  if (uint64_t seconds = 0; TimeSplitCache::WholeSeconds(time_value, &seconds)) {
    cache.EnterDay(TimeSplitCache::DayOf(seconds));
    TimeSplitCache::SetClock(TimeSplitCache::SecondOfDay(seconds), state.clock);
  } else {
    cache.EnterDay(DayNumberOfTime(time_value));
    SplitClock(time_value, cache.day_number(), state.clock);
  }
  state.day_number = cache.day_number();
  state.date = cache.date();
}

}  // namespace zelk

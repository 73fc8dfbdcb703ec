#include "input/date_time.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "tables/engine.h"

namespace zelk {

namespace {

using date_time_internal::kSecondsPerDay;
using date_time_internal::kSecondsPerHour;
using date_time_internal::kSecondsPerMinute;

constexpr std::string_view kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// std::floor without a library call: exact for every value, -0 included.
double Floor(double value) {
  if (!(std::fabs(value) < 4503599627370496.0)) return std::floor(value);  // 2^52: whole, or NaN
  const auto truncated = static_cast<double>(static_cast<int64_t>(value));
  if (truncated == value) return value;  // keeps the sign of a zero
  return truncated > value ? truncated - 1 : truncated;
}

}  // namespace

int16_t TruncateToInt16(double value) {
  if (value > -32768.0 && value < 32767.0) return static_cast<int16_t>(value);  // not NaN
  if (std::isnan(value)) return 0;
  return value > 0 ? INT16_MAX : INT16_MIN;
}

namespace {

// Sets the date fields from state.day_number; the calendar runs only when the day changes.
void SplitDayNumber(DateTimeState& state) {
  if (state.day_number != state.split_day_number || state.day_number == 0) {
    state.split_date = DateFields{};
    Engine::PXDateFromDay(state.day_number, &state.split_date.month, &state.split_date.day,
                          &state.split_date.year);
    state.split_day_number = state.day_number;
  }
  state.date = state.split_date;
}

// Sets the hour start that SplitTimeValue tests, from the hour and the day that the state
// remembers.
void SetDatedHourStart(DateTimeState& state) {
  const bool dated =
      state.split_hour_day_number == state.split_day_number && state.split_day_number != 0;
  state.dated_hour_start = dated ? state.split_hour_start : uint64_t{1} << 63;
}

// Whole seconds from 0 up to here take integer arithmetic. Below 2^40 every quotient of the
// split (by 86400, 3600 and 60) lies at least 1/86400 below the next whole number, far more
// than the rounding of a double's division near it, so the divisions and floors of the
// general way give exactly these whole numbers.
constexpr double kWholeSecondsLimit = 1099511627776.0;  // 2^40
static_assert(std::bit_cast<uint64_t>(kWholeSecondsLimit) ==
              date_time_internal::kWholeSecondsLimitBits);

}  // namespace

void date_time_internal::SplitAnyTimeValue(double time_value, DateTimeState& state) {
  ClockFields& clock = state.clock;
  // The bits of a double from +0 up are in the order of its values; -0, negative values and
  // NaN compare above the limit's bits.
  if (std::bit_cast<uint64_t>(time_value) < std::bit_cast<uint64_t>(kWholeSecondsLimit) &&
      static_cast<double>(static_cast<int64_t>(time_value)) == time_value) {
    const auto seconds = static_cast<uint64_t>(time_value);
    auto rest_of_hour = seconds - state.split_hour_start;  // huge below the start
    if (rest_of_hour >= 3600) {
      const auto rest_of_day = static_cast<int32_t>(seconds % 86400);
      state.split_hour_day_number = static_cast<int32_t>(seconds / 86400);
      state.split_hour = static_cast<int16_t>(rest_of_day / 3600);
      rest_of_hour = static_cast<uint64_t>(rest_of_day % 3600);
      state.split_hour_start = seconds - rest_of_hour;
    }
    state.day_number = state.split_hour_day_number;
    SplitDayNumber(state);
    SetWholeClock(state.split_hour, static_cast<int16_t>(rest_of_hour), clock);
    SetDatedHourStart(state);
    return;
  }
  state.day_number = TruncateToInt32(time_value / kSecondsPerDay);
  SplitDayNumber(state);
  SetDatedHourStart(state);
  double rest = time_value - static_cast<double>(kSecondsPerDay) * state.day_number;
  clock.hours = Floor(rest / kSecondsPerHour);
  clock.minutes = Floor((rest - kSecondsPerHour * clock.hours) / kSecondsPerMinute);
  clock.seconds = rest - kSecondsPerHour * clock.hours - kSecondsPerMinute * clock.minutes;
  clock.hours_int = TruncateToInt16(clock.hours);
  clock.minutes_int = TruncateToInt16(clock.minutes);
  clock.seconds_int = TruncateToInt16(clock.seconds);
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

#include "input/date_time.h"

#include <cmath>

#include "tables/engine.h"

namespace zelk {

namespace {

// Seconds per day, hour and minute, as single-precision constants.
constexpr float kSecondsPerDay = 86400;
constexpr float kSecondsPerHour = 3600;
constexpr float kSecondsPerMinute = 60;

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

double ComposeTimeValue(int32_t day_number, int16_t hours, int16_t minutes, int16_t seconds) {
  double t = seconds;
  t = t + static_cast<double>(kSecondsPerMinute) * minutes;
  t = t + static_cast<double>(kSecondsPerHour) * hours;
  t = t + static_cast<double>(kSecondsPerDay) * day_number;
  return t;
}

void SplitTimeValue(double time_value, DateTimeState& state) {
  state.day_number = TruncateToInt32(time_value / kSecondsPerDay);
  if (state.day_number != state.split_day_number || state.day_number == 0) {
    state.split_date = DateFields{};
    Engine::PXDateFromDay(state.day_number, &state.split_date.month, &state.split_date.day,
                          &state.split_date.year);
    state.split_day_number = state.day_number;
  }
  state.date = state.split_date;
  double rest = time_value - static_cast<double>(kSecondsPerDay) * state.day_number;
  ClockFields& clock = state.clock;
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

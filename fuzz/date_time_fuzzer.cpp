// Feeds fuzzed values to the date and time conversions. A date that the calendar takes gives a
// day number that converts back to it; a day number it takes converts to a date that gives it
// back (from the year 100 on, as a two-digit year means 19xx); a refused conversion leaves its
// outputs untouched. A time value composed of a valid day and clock splits back into them, and
// splitting any double at all is safe and leaves date fields that are all 0 or a real date; the
// split with a cache gives the plain split's fields whatever the cache remembers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz_check.h"
#include "input/date_time.h"
#include "input/time_split_cache.h"
#include "tables/engine.h"

namespace {

using zelk::Engine;
using zelk::kPxSuccess;

// Reads the next value of type T from the input, or zero bytes once it is used up.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  template <typename T>
  T Next() {
    unsigned char bytes[sizeof(T)] = {};
    size_t count = std::min(sizeof(T), size_ - pos_);
    std::memcpy(bytes, data_ + pos_, count);
    pos_ += count;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr int32_t kLastDayNumber = 3652059;  // 31 December 9999

bool IsRealDate(const zelk::DateFields& date) {
  int32_t day_number = 0;
  return Engine::PXDayFromDate(date.month, date.day, date.year, &day_number) == kPxSuccess;
}

void CheckDate(int16_t month, int16_t day, int16_t year) {
  int32_t day_number = -77;
  if (Engine::PXDayFromDate(month, day, year, &day_number) != kPxSuccess) {
    FUZZ_CHECK(day_number == -77, "a refused date leaves the day number");
    return;
  }
  FUZZ_CHECK(day_number >= 1 && day_number <= kLastDayNumber, "a day number in the calendar");
  int16_t back_month = 0, back_day = 0, back_year = 0;
  FUZZ_CHECK(Engine::PXDateFromDay(day_number, &back_month, &back_day, &back_year) == kPxSuccess,
             "a date's day number converts back");
  const int16_t full_year = year >= 0 && year <= 99 ? static_cast<int16_t>(year + 1900) : year;
  FUZZ_CHECK(back_month == month && back_day == day && back_year == full_year,
             "a date round-trips through its day number");
}

void CheckDayNumber(int32_t day_number) {
  int16_t month = -7, day = -7, year = -7;
  if (Engine::PXDateFromDay(day_number, &month, &day, &year) != kPxSuccess) {
    FUZZ_CHECK(day_number < 1 || day_number > kLastDayNumber, "every calendar day converts");
    FUZZ_CHECK(month == -7 && day == -7 && year == -7, "a refused day leaves the date");
    return;
  }
  FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1 && year <= 9999,
             "a day number converts to a date of the calendar");
  // Years 1 to 99 cannot be given back: a two-digit year means 1900 to 1999.
  if (year <= 99) return;
  int32_t back = 0;
  FUZZ_CHECK(Engine::PXDayFromDate(month, day, year, &back) == kPxSuccess && back == day_number,
             "a day number round-trips through its date");
}

void CheckComposedTime(int32_t day_number, int16_t hours, int16_t minutes, int16_t seconds) {
  if (day_number < 1 || day_number > kLastDayNumber || hours < 0 || hours > 23 || minutes < 0 ||
      minutes > 59 || seconds < 0 || seconds > 59) {
    return;
  }
  zelk::DateTimeState state;
  zelk::SplitTimeValue(zelk::ComposeTimeValue(day_number, hours, minutes, seconds), state);
  FUZZ_CHECK(state.day_number == day_number, "a composed time gives back its day");
  FUZZ_CHECK(state.clock.hours_int == hours && state.clock.minutes_int == minutes &&
                 state.clock.seconds_int == seconds,
             "a composed time gives back its clock");
  FUZZ_CHECK(IsRealDate(state.date), "a composed time gives a real date");
}

// The same fields, the doubles bit for bit.
bool SameSplit(const zelk::DateTimeState& a, const zelk::DateTimeState& b) {
  return a.day_number == b.day_number && a.date.day == b.date.day && a.date.month == b.date.month &&
         a.date.year == b.date.year &&
         std::memcmp(&a.clock.hours, &b.clock.hours, sizeof a.clock.hours) == 0 &&
         std::memcmp(&a.clock.minutes, &b.clock.minutes, sizeof a.clock.minutes) == 0 &&
         std::memcmp(&a.clock.seconds, &b.clock.seconds, sizeof a.clock.seconds) == 0 &&
         a.clock.hours_int == b.clock.hours_int && a.clock.minutes_int == b.clock.minutes_int &&
         a.clock.seconds_int == b.clock.seconds_int;
}

// Splits `time_value` with a cache that first split `before`, and plainly.
void CheckCachedSplit(double before, double time_value) {
  zelk::TimeSplitCache cache;
  zelk::DateTimeState cached, plain;
  zelk::SplitTimeValue(before, cached, cache);
  zelk::SplitTimeValue(time_value, cached, cache);
  zelk::SplitTimeValue(time_value, plain);
  FUZZ_CHECK(SameSplit(cached, plain), "a split with a cache gives the plain split");
}

void CheckAnyTimeValue(double time_value) {
  zelk::DateTimeState state;
  state.date = {5, 5, 5};
  zelk::SplitTimeValue(time_value, state);
  const zelk::DateFields& date = state.date;
  FUZZ_CHECK((date.day == 0 && date.month == 0 && date.year == 0) || IsRealDate(date),
             "a split leaves a real date or none");
  const int16_t truncated = zelk::TruncateToInt16(time_value);
  if (std::isnan(time_value)) {
    FUZZ_CHECK(truncated == 0, "NaN truncates to 0");
  } else if (time_value > -32769.0 && time_value < 32768.0) {
    FUZZ_CHECK(truncated == static_cast<int16_t>(std::trunc(time_value)),
               "a value in range truncates toward zero");
  } else {
    FUZZ_CHECK(truncated == (time_value > 0 ? INT16_MAX : INT16_MIN),
               "a value beyond the range gives its nearest end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader input(data, size);
  const auto month = input.Next<int16_t>();
  const auto day = input.Next<int16_t>();
  const auto year = input.Next<int16_t>();
  CheckDate(month, day, year);
  // Small values are common in logs: a second try with each field cut to 0..63.
  CheckDate(month & 63, day & 63, year & 63);

  const auto day_number = input.Next<int32_t>();
  CheckDayNumber(day_number);
  CheckDayNumber(day_number % (kLastDayNumber + 2));

  const auto hours = input.Next<int16_t>();
  const auto minutes = input.Next<int16_t>();
  const auto seconds = input.Next<int16_t>();
  CheckComposedTime(day_number % (kLastDayNumber + 1), static_cast<int16_t>(hours & 31),
                    static_cast<int16_t>(minutes & 63), static_cast<int16_t>(seconds & 63));
  CheckComposedTime(day_number, hours, minutes, seconds);
  zelk::ComposeTimeValue(day_number, hours, minutes, seconds);

  const double any = input.Next<double>();
  const double near_a_day = static_cast<double>(day_number) * 86400.0 + input.Next<float>();
  CheckAnyTimeValue(any);
  CheckAnyTimeValue(near_a_day);
  // A time in the hour or the day of the one before, and one far from it.
  CheckCachedSplit(near_a_day, near_a_day + (seconds & 4095));
  CheckCachedSplit(near_a_day, any);
  return 0;
}

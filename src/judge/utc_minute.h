#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The judge's clock: whole UTC minutes since 2000-01-01 00:00 (earlier minutes are negative).

// The minute of a date and time of the proleptic Gregorian calendar; nothing when the date is
// no day of it (month 13, 31 April) or the time is no time of day (24:00, 12:60).
std::optional<int64_t> UtcMinute(int32_t year, int32_t month, int32_t day, int32_t hour,
                                 int32_t minute);

// A minute taken apart into its date and time of day.
struct UtcTime {
  int32_t year = 2000;
  int32_t month = 1;
  int32_t day = 1;
  int32_t hour = 0;
  int32_t minute = 0;
};
UtcTime SplitUtcMinute(int64_t minute);

// Room that AppendUtcDate and AppendUtcClock need at most.
inline constexpr size_t kUtcTextRoom = 24;

// "2026-03-14": the year of at least four digits (a minus before a year below 0).
// Appends to `out` and returns the end of what it wrote.
char* AppendUtcDate(char* out, const UtcTime& time);
// "12:34".
char* AppendUtcClock(char* out, const UtcTime& time);

std::string UtcDateText(int64_t minute);   // "2026-03-14"
std::string UtcClockText(int64_t minute);  // "12:34"
std::string UtcStampText(int64_t minute);  // "2026-03-14T12:34", as the command line gives it

// Reads "yyyy-mm-ddThh:mm" (a blank for the T too), the form of the command line's period:
// four digits of year, two of month, day, hour and minute. Nothing when it is not that form or
// no real date and time.
std::optional<int64_t> ReadUtcStamp(std::string_view text);

// Reads a date "yyyy-mm-dd" and a time "hh:mm" given apart.
std::optional<int64_t> ReadUtcDateAndClock(std::string_view date, std::string_view clock);

}  // namespace zelk

#include "judge/utc_minute.h"

#include <chrono>

namespace zelk {

namespace {

constexpr int64_t kMinutesPerDay = 24 * 60;

constexpr std::chrono::sys_days kEpoch = std::chrono::year_month_day{
    std::chrono::year{2000}, std::chrono::month{1}, std::chrono::day{1}};

// The `count` digits at the start of `text` as a number; -1 when they are not all digits.
int32_t Digits(std::string_view text, size_t count) {
  if (text.size() < count) return -1;
  int32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

char* AppendTwoDigits(char* out, int32_t value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

std::optional<int64_t> UtcMinute(int32_t year, int32_t month, int32_t day, int32_t hour,
                                 int32_t minute) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || year < -32767 || year > 32767) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  const int64_t days = (std::chrono::sys_days{date} - kEpoch).count();
  return days * kMinutesPerDay + hour * 60 + minute;
}

UtcTime SplitUtcMinute(int64_t minute) {
  int64_t days = minute / kMinutesPerDay;
  int64_t rest = minute % kMinutesPerDay;
  if (rest < 0) {
    rest += kMinutesPerDay;
    --days;
  }
  const std::chrono::year_month_day date{kEpoch + std::chrono::days{days}};
  UtcTime time;
  time.year = static_cast<int32_t>(date.year());
  time.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
  time.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
  time.hour = static_cast<int32_t>(rest / 60);
  time.minute = static_cast<int32_t>(rest % 60);
  return time;
}

char* AppendUtcDate(char* out, const UtcTime& time) {
  int32_t year = time.year;
  if (year < 0) {
    *out++ = '-';
    year = -year;
  }
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + year % 10);
    year /= 10;
  } while (year > 0);
  for (int pad = count; pad < 4; ++pad) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  *out++ = '-';
  out = AppendTwoDigits(out, time.month);
  *out++ = '-';
  return AppendTwoDigits(out, time.day);
}

char* AppendUtcClock(char* out, const UtcTime& time) {
  out = AppendTwoDigits(out, time.hour);
  *out++ = ':';
  return AppendTwoDigits(out, time.minute);
}

std::string UtcDateText(int64_t minute) {
  char text[kUtcTextRoom];
  return std::string(text, AppendUtcDate(text, SplitUtcMinute(minute)));
}

std::string UtcClockText(int64_t minute) {
  char text[kUtcTextRoom];
  return std::string(text, AppendUtcClock(text, SplitUtcMinute(minute)));
}

std::string UtcStampText(int64_t minute) {
  const UtcTime time = SplitUtcMinute(minute);
  char text[2 * kUtcTextRoom];
  char* end = AppendUtcDate(text, time);
  *end++ = 'T';
  end = AppendUtcClock(end, time);
  return std::string(text, end);
}

std::optional<int64_t> ReadUtcDateAndClock(std::string_view date, std::string_view clock) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || clock.size() != 5 ||
      clock[2] != ':') {
    return std::nullopt;
  }
  const int32_t year = Digits(date, 4);
  const int32_t month = Digits(date.substr(5), 2);
  const int32_t day = Digits(date.substr(8), 2);
  const int32_t hour = Digits(clock, 2);
  const int32_t minute = Digits(clock.substr(3), 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0) return std::nullopt;
  return UtcMinute(year, month, day, hour, minute);
}

std::optional<int64_t> ReadUtcStamp(std::string_view text) {
  if (text.size() != 16 || (text[10] != 'T' && text[10] != 't' && text[10] != ' ')) {
    return std::nullopt;
  }
  return ReadUtcDateAndClock(text.substr(0, 10), text.substr(11));
}

}  // namespace zelk

#include "check/line_lint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "check/check_table.h"
#include "check/finding_quote.h"
#include "check/printed.h"
#include "contest/rules.h"
#include "input/layout_table.h"
#include "input/layouts.h"
#include "input/text_scanner.h"
#include "input/tokens.h"
#include "report/listing_row_text.h"
#include "tables/engine.h"

namespace zelk {

namespace {

constexpr int64_t kMinutesPerDay = 24 * 60;
constexpr size_t kSeparatorSpan = 12;  // the layouts read a separator as a blank this far
constexpr int kFarDays = 2;
constexpr double kLargestSerial = 9999;

// A warning of `check` about `token` of `line`.
Finding TokenWarning(Check check, const StoredLine& line, std::string_view token,
                     std::string message, std::string_view field) {
  Finding finding = NewFinding(check, line.number, std::move(message));
  QuoteAt(finding, line.text, token);
  finding.fields.push_back({std::string(field), std::string(token)});
  return finding;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

struct Clock {
  int64_t hours = 0;
  int64_t minutes = 0;
};

// Hours and minutes of a time token as the layouts read them: with a colon, each ":" of the
// first 12 characters a blank, then two integers; else the first two characters and the next
// two. A number that is not there is 0.
Clock ReadClock(std::string_view token, bool with_colon) {
  Clock clock;
  if (with_colon) {
    char spaced[kMaxTokenLength];  // a token is no longer
    const size_t size = std::min(token.size(), sizeof spaced);
    for (size_t i = 0; i < size; ++i) {
      spaced[i] = i < kSeparatorSpan && token[i] == ':' ? ' ' : token[i];
    }
    TextScanner scan(std::string_view(spaced, size));
    if (scan.ReadInteger(&clock.hours)) scan.ReadInteger(&clock.minutes);
    return clock;
  }
  const std::string_view hours = token.substr(0, 2);
  const std::string_view minutes = token.substr(std::min<size_t>(2, token.size()), 2);
  ScanInteger(hours.data(), hours.data() + hours.size(), &clock.hours);
  ScanInteger(minutes.data(), minutes.data() + minutes.size(), &clock.minutes);
  return clock;
}

bool OnTheClock(int64_t hours, int64_t minutes) {
  return hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60;
}

// The time that `token` most likely means, written as the layout writes it; empty when there
// is none. Three or four digits are hours and minutes; in the four-digit form a colon goes.
std::string MeantTime(std::string_view token, bool with_colon) {
  std::string digits;
  for (char c : token) {
    if (c != ':' || with_colon) digits += c;
  }
  if (!AllDigits(digits) || digits.size() < 3 || digits.size() > 4) return "";
  const size_t split = digits.size() - 2;
  const int hours = std::atoi(digits.substr(0, split).c_str());
  const int minutes = std::atoi(digits.substr(split).c_str());
  if (!OnTheClock(hours, minutes)) return "";
  if (with_colon) return digits.substr(0, split) + ":" + digits.substr(split);
  return digits.size() == 3 ? "0" + digits : digits;
}

// "01:20 of the next day", "13:15", "23:30 of the day before", ...
std::string ClockAfterDays(int64_t total_minutes) {
  const int64_t days = total_minutes >= 0
                           ? total_minutes / kMinutesPerDay
                           : -((-total_minutes + kMinutesPerDay - 1) / kMinutesPerDay);
  const int64_t rest = total_minutes - days * kMinutesPerDay;
  std::string text = Printed("%02lld:%02lld", static_cast<long long>(rest / 60),
                             static_cast<long long>(rest % 60));
  if (days == 1) return text + " of the next day";
  if (days == -1) return text + " of the day before";
  if (days > 1) return text + Printed(", %lld days later", static_cast<long long>(days));
  if (days < -1) return text + Printed(", %lld days earlier", static_cast<long long>(-days));
  return text;
}

void LintTime(const StoredLine& line, std::string_view token, std::vector<Finding>& out) {
  const bool time_with_colon = LayoutOf(line.log_type).time_form == TimeForm::kColon;
  const Clock clock = ReadClock(token, time_with_colon);
  // The seconds of the day that the layout composed; a reading that differs is no reading of
  // this line's time, and nothing is said.
  const double seconds = line.qso.Time - 86400.0 * line.day_number;
  if (static_cast<double>(clock.hours * 3600 + clock.minutes * 60) != seconds) return;

  const bool in_form = time_with_colon ? token.find(':') != std::string_view::npos
                                       : token.size() >= 4 && AllDigits(token.substr(0, 4));
  const std::string shown(token);
  if (!in_form) {
    std::string message =
        Printed("time %s is read as %lld:%02lld", shown.c_str(),
                static_cast<long long>(clock.hours), static_cast<long long>(clock.minutes));
    const std::string meant = MeantTime(token, time_with_colon);
    if (!meant.empty()) {
      message += "; did you mean " + meant + "?";
    } else {
      message += Printed("; log type %d writes the time as %s", line.log_type,
                         time_with_colon ? "12:34" : "1234");
    }
    out.push_back(TokenWarning(Check::kTimeForm, line, token, message, "time"));
    return;
  }
  if (OnTheClock(clock.hours, clock.minutes)) return;
  out.push_back(TokenWarning(
      Check::kClockRange, line, token,
      Printed("time %s is %lld hours and %lld minutes: zelk makes it %s", shown.c_str(),
              static_cast<long long>(clock.hours), static_cast<long long>(clock.minutes),
              ClockAfterDays(clock.hours * 60 + clock.minutes).c_str()),
      "time"));
}

// True when it warns.
bool LintYear(const StoredLine& line, std::string_view token, std::vector<Finding>& out) {
  const bool two_digit_year = LayoutOf(line.log_type).year_offset != 0;
  const int year = line.date.year;
  const std::string shown(token);
  std::string message;
  if (two_digit_year && year - 2000 >= 100) {
    message = Printed("%s is read as the year %d: log type %d writes the year in two digits (%02d)",
                      shown.c_str(), year, line.log_type, (year - 2000) % 100);
  } else if (!two_digit_year && year >= 1 && year <= 99) {
    message = Printed("%s is read as the year %d: log type %d writes the year in four digits (%d)",
                      shown.c_str(), 1900 + year, line.log_type, 2000 + year);
  } else {
    return false;
  }
  out.push_back(TokenWarning(Check::kYearDigits, line, token, message, "date"));
  return true;
}

// The date of day number `day` as 2001-03-15.
std::string IsoDate(int32_t day) {
  int16_t month = 0, day_of_month = 0, year = 0;
  Engine::PXDateFromDay(day, &month, &day_of_month, &year);
  return Printed("%04d-%02d-%02d", year, month, day_of_month);
}

void LintDateSpread(const StoredLine& line, std::string_view token, int32_t median_day,
                    std::vector<Finding>& out) {
  const int64_t days = int64_t{line.day_number} - median_day;
  if (std::llabs(days) <= kFarDays) return;
  const std::string shown(token);
  out.push_back(TokenWarning(
      Check::kFarDate, line, token,
      Printed("%s (%s) is %lld days %s %s, the log's median date", shown.c_str(),
              IsoDate(line.day_number).c_str(), static_cast<long long>(std::llabs(days)),
              days > 0 ? "after" : "before", IsoDate(median_day).c_str()),
      "date"));
}

void LintCall(const StoredLine& line, std::string_view call, std::vector<Finding>& out) {
  if (call != line.qso.Call.view() || call == line.special_alias || call == kSpecialCall) return;
  const bool letter =
      std::any_of(call.begin(), call.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool digit = std::any_of(call.begin(), call.end(), IsDigit);
  if (letter && digit) return;
  const std::string shown(call);
  out.push_back(TokenWarning(
      Check::kNotACall, line, call,
      Printed("call %s has no %s: is it %s, or a field out of place?", shown.c_str(),
              letter ? "digit" : "letter", letter ? "a mode or a name" : "an RST or a serial"),
      "call"));
}

void LintSerial(const StoredLine& line, std::string_view field, std::string_view token,
                double value, std::vector<Finding>& out) {
  const bool fraction = std::isfinite(value) && value != std::floor(value);
  if (!fraction && !(value > kLargestSerial)) return;
  const std::string listed = ListingSerialText(value);  // as the listing writes it
  const std::string name(field), shown(token);
  std::string message =
      fraction ? Printed("%s %s has a fraction: the listing shows %s", name.c_str(), shown.c_str(),
                         listed.c_str())
               : Printed(
                     "%s %s is beyond 9999: the listing shows %s, which widens its line; "
                     "is a field out of place?",
                     name.c_str(), shown.c_str(), listed.c_str());
  out.push_back(TokenWarning(Check::kOddSerial, line, token, message, field));
}

// Fields after `last`, the last token that the layout reads.
void LintExtraFields(const StoredLine& line, std::string_view last, std::vector<Finding>& out) {
  const std::string_view text = line.text;
  if (last.empty() || last.data() < text.data() ||
      last.data() + last.size() > text.data() + text.size()) {
    return;
  }
  const auto end = static_cast<size_t>(last.data() + last.size() - text.data());
  const auto count = [](std::string_view part) {
    int fields = 0;
    for (size_t i = 0; i < part.size(); ++i) {
      if (!IsCSpace(part[i]) && (i == 0 || IsCSpace(part[i - 1]))) ++fields;
    }
    return fields;
  };
  std::string_view rest = text.substr(end);
  while (!rest.empty() && IsCSpace(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsCSpace(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) return;
  const int extra = count(rest), read = count(text.substr(0, end));
  const std::string shown(rest);
  out.push_back(
      TokenWarning(Check::kExtraFields, line, rest,
                   Printed("%d field%s after the %d that log type %d reads: zelk "
                           "ignores %s",
                           extra, extra == 1 ? "" : "s", read, line.log_type, shown.c_str()),
                   "ignored"));
}

}  // namespace

void LintLine(const StoredLine& line, std::optional<int32_t> median_day,
              std::vector<Finding>& out) {
  const size_t first = out.size();
  const LineValues values = LayoutValues(line.log_type, line.text);
  const bool year_warned = LintYear(line, values.date, out);
  if (median_day && !year_warned) LintDateSpread(line, values.date, *median_day, out);
  LintTime(line, values.time, out);
  LintCall(line, values.call, out);
  if (LayoutHasSentSerial(line.log_type)) {
    LintSerial(line, "sent serial", values.my1, line.qso.my1, out);
  }
  LintSerial(line, "received serial", values.ur1, line.qso.ur1, out);
  const std::string_view last = values.position.empty() ? values.ur1 : values.position;
  LintExtraFields(line, last, out);
  // In token order, those of one token in the order made: an insertion sort of the few.
  for (size_t i = first + 1; i < out.size(); ++i) {
    for (size_t j = i; j > first && out[j].caret < out[j - 1].caret; --j) {
      std::swap(out[j], out[j - 1]);
    }
  }
}

}  // namespace zelk

#include "input/line_verdict.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "contest/bands.h"
#include "input/layout_table.h"

namespace zelk {

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Why the calendar refuses the date fields, as the date conversion judges them.
std::string DateReason(const LineProblem& problem, const DateFields& date) {
  std::string token = std::string(problem.token);
  int year = date.year >= 0 && date.year <= 99 ? date.year + 1900 : date.year;
  if (date.day <= 0) return Printed("%s: no day of the month", token.c_str());
  if (date.month <= 0) return Printed("%s: no month (JAN to DEC, or 1 to 12)", token.c_str());
  if (date.month > 12) return Printed("%s: month %d does not exist", token.c_str(), date.month);
  if (date.year <= 0) return Printed("%s: no year", token.c_str());
  if (year > 9999) return Printed("%s: year %d is beyond 9999", token.c_str(), year);
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = date.month == 2 && IsLeapYear(year) ? 29 : kDays[date.month - 1];
  if (date.month == 2) {
    return Printed("%s: February %d has %d days", token.c_str(), year, days);
  }
  return Printed("%s: %s has %d days", token.c_str(), kMonthNames[date.month - 1], days);
}

std::string BandReason(const LineProblem& problem) {
  std::string token = std::string(problem.token);
  if (problem.field == "band") {
    return Printed("band %s is not a contest band (160, 80, 40, 20, 15, 10)", token.c_str());
  }
  if (problem.field == "frequency in kHz") {
    std::string ranges;
    for (const ContestBand& band : kContestBands) {
      if (!ranges.empty()) ranges += ", ";
      ranges += Printed("%d-%d", band.low_kilohertz, band.high_kilohertz);
    }
    return Printed("%s kHz lies in no contest band (%s)", token.c_str(), ranges.c_str());
  }
  return Printed(
      "%s MHz is not a contest band's frequency (1.8, 3.5, 7, 14, 21 or 28, within 0.01 MHz)",
      token.c_str());
}

}  // namespace

std::string DescribeProblem(const LineProblem& problem, const LineVerdict& verdict) {
  std::string token = std::string(problem.token);
  std::string field(problem.field);
  switch (problem.fault) {
    case LineFault::kUnknownLogType:
      return Printed("log type %d is not one of the layouts %s", verdict.log_type,
                     kLogTypeRange.chars);
    case LineFault::kComment:
      return "a comment line (it begins with \";\")";
    case LineFault::kMissingField:
      return Printed("no %s: the line has %d of the %d fields of log type %d", field.c_str(),
                     verdict.fields_found, verdict.fields_needed, verdict.log_type);
    case LineFault::kTooLarge:
      return Printed("%s %" PRId64 " does not fit: %s", field.c_str(), problem.value,
                     token.c_str());
    case LineFault::kBadDate:
      return DateReason(problem, verdict.date);
    case LineFault::kBadPosition:
      return Printed("%s %s: needs degrees and a letter for both latitude and longitude",
                     field.c_str(), token.c_str());
    case LineFault::kNotABand:
      return BandReason(problem);
    case LineFault::kBadSentSerial:
    case LineFault::kBadReceivedSerial:
      return Printed("%s %s: a serial must be a number above 0", field.c_str(), token.c_str());
  }
  return "invalid line";
}

}  // namespace zelk

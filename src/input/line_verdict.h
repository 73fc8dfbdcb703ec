#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/date_time.h"

namespace zelk {

// Why a log line is not stored. A line can have several faults; each is one LineProblem.
enum class LineFault : uint8_t {
  kUnknownLogType,  // the log type is not one of the layouts
  kComment,         // the line begins with ";"
  kMissingField,    // the line ends before `field`
  kTooLarge,        // an integer of `token` does not fit in 16 bits (`value`)
  kBadDate,         // the calendar refuses the date of `token`
  kBadPosition,     // `token` does not give two numbers and two words
  kNotABand,        // the frequency of `token` lies in no contest band
  kBadSentSerial,   // the sent serial of `token` is not above 0
  kBadReceivedSerial,
};

struct LineProblem {
  LineFault fault = LineFault::kComment;
  std::string_view field;   // the field's name in the layout, such as "received serial"
  std::string_view token;   // the token as the line has it (a view into the line)
  int64_t value = 0;        // kTooLarge: the number read
  size_t token_number = 0;  // where the layout reads the field, from 1; 0 for the whole line
};

// The line check's judgement of one line: valid, or the faults found, in the order the
// checks meet them (at most kMaxProblems are kept). The views point into the checked line.
struct LineVerdict {
  static constexpr int kMaxProblems = 8;

  // Makes the verdict that of a new line of log type `type`, with no faults: the cheap
  // way, leaving the problem slots that count does not reach as they are.
  void Reset(int type) {
    count = 0;
    kept_faults = 0;
    log_type = type;
    fields_found = fields_needed = 0;
    date = DateFields{};
  }

  bool valid() const { return count == 0; }
  void Add(const LineProblem& problem) {
    if (count < kMaxProblems) {
      problems[count] = problem;
      kept_faults |= FaultBit(problem.fault);
    }
    if (count < INT32_MAX) ++count;
  }
  // True when one of the problems kept is of `fault`.
  bool Has(LineFault fault) const { return (kept_faults & FaultBit(fault)) != 0; }
  const LineProblem& first() const { return problems[0]; }  // REQUIRES: !valid()

  int32_t count = 0;         // faults found; may exceed kMaxProblems
  uint32_t kept_faults = 0;  // a bit for each fault of the problems kept, as FaultBit gives it
  std::array<LineProblem, kMaxProblems> problems{};
  int log_type = 0;
  int fields_found = 0;   // kMissingField: the tokens the line has
  int fields_needed = 0;  // kMissingField: the tokens the layout needs
  DateFields date;        // the date as read, for kBadDate
  // The position as the layout read it (a view into the line), for a warning; set once every
  // token is there.
  std::string_view position;

 private:
  static uint32_t FaultBit(LineFault fault) { return uint32_t{1} << static_cast<unsigned>(fault); }
};

// A sentence that tells an operator what is wrong, such as "band 30 is not a contest band
// (160, 80, 40, 20, 15, 10)" or "31-04-01: April has 30 days".
std::string DescribeProblem(const LineProblem& problem, const LineVerdict& verdict);

}  // namespace zelk

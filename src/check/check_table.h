#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "input/line_verdict.h"

namespace zelk {

// Every check that the checker makes, one row of CheckKinds() each, in the order of the rows.
enum class Check : uint8_t {
  // Why zelk skips a line.
  kUnknownLogType,
  kComment,
  kMissingField,
  kTooLarge,
  kBadDate,
  kBadPosition,
  kNotABand,
  kBadSentSerial,
  kBadReceivedSerial,
  // What zelk counts against a QSO, and what it notes.
  kInvalidCoordinates,
  kDuplicate,
  kBandChange,
  // Values that zelk takes but that are plainly wrong.
  kTimeForm,
  kClockRange,
  kYearDigits,
  kNotACall,
  kOddSerial,
  kFarDate,
  kExtraFields,
  kOtherLayout,
  // The settings.
  kBadOwnPosition,
  kOwnPositionRange,
  kNoCall,
  kLogTypeRange,
  kUnknownKey,
  kHeaderValue,
  kNotZelksLog,
  // The run.
  kEngine,
};

// One check: the stable word that scripts see, the severity of its findings and what it finds,
// in a few words (for --help and the manual page).
struct CheckKind {
  std::string_view code;
  Severity severity;
  std::string_view text;
};

// Every check once, in the order of Check. A line's faults after its first are shown as notes,
// whatever the severity of their check.
std::span<const CheckKind> CheckKinds();

const CheckKind& KindOf(Check check);

// "error", "warning" or "note".
std::string_view SeverityName(Severity severity);

// The check that finds `fault`.
Check CheckOf(LineFault fault);

// A finding of `check` about `line` (0: the whole file), with its code and severity.
Finding NewFinding(Check check, int32_t line, std::string message);

}  // namespace zelk

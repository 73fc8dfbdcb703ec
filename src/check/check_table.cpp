#include "check/check_table.h"

#include <array>
#include <iterator>
#include <utility>

#include "input/layout_table.h"
#include "platform/constant_text.h"

namespace zelk {

namespace {

struct Row {
  Check check;
  CheckKind kind;
};

using S = Severity;

constexpr auto kUnknownLogTypeText =
    JoinTexts(TextOf("the log type is none of the layouts "), kLogTypeRange);
constexpr auto kLogTypeRangeText =
    JoinTexts(TextOf("a log type outside "), kLogTypeRange, TextOf("; zelk skips every line"));

constexpr Row kRows[] = {
    {Check::kUnknownLogType, {"unknown-log-type", S::kError, kUnknownLogTypeText.view()}},
    {Check::kComment, {"comment", S::kNote, "comment; zelk lists it as skipped"}},
    {Check::kMissingField,
     {"missing-field", S::kError, "the line ends before a field that its layout needs"}},
    {Check::kTooLarge, {"too-large", S::kError, "an integer of the line does not fit in 16 bits"}},
    {Check::kBadDate,
     {"bad-date", S::kError, "a date without day, month or year, or one the calendar lacks"}},
    {Check::kBadPosition,
     {"bad-position", S::kError,
      "a position without degrees and a letter for both latitude and longitude"}},
    {Check::kNotABand, {"not-a-band", S::kError, "a band or frequency in no contest band"}},
    {Check::kBadSentSerial, {"bad-sent-serial", S::kError, "a sent serial that is not above 0"}},
    {Check::kBadReceivedSerial,
     {"bad-received-serial", S::kError, "a received serial that is not above 0"}},
    {Check::kInvalidCoordinates,
     {"invalid-coordinates", S::kWarning,
      "a partner position beyond 90 or 180 degrees; the QSO scores 0"}},
    {Check::kDuplicate,
     {"duplicate", S::kNote, "a call again in the same clock hour; the QSO scores 0"}},
    {Check::kBandChange,
     {"band-change", S::kNote, "the frequency differs from the QSO before: a band change"}},
    {Check::kTimeForm,
     {"time-form", S::kWarning,
      "a time not written as the layout writes it (12:34 or 1234), so read as another time"}},
    {Check::kClockRange,
     {"clock-range", S::kWarning,
      "hours beyond 23 or minutes beyond 59 (or below 0), which move the QSO (25:20 is 01:20 "
      "of the next day)"}},
    {Check::kYearDigits,
     {"year-digits", S::kWarning,
      "a year of four digits where the layout writes two (2001 is read as 4001), or of two "
      "where it writes four"}},
    {Check::kNotACall,
     {"not-a-call", S::kWarning, "a call with no letter or no digit, such as an RST"}},
    {Check::kOddSerial, {"odd-serial", S::kWarning, "a serial with a fraction or beyond 9999"}},
    {Check::kFarDate,
     {"far-date", S::kWarning, "a date more than two days from the log's median date"}},
    {Check::kExtraFields,
     {"extra-fields", S::kWarning, "more fields than the layout reads; zelk ignores the rest"}},
    {Check::kOtherLayout,
     {"other-layout", S::kWarning,
      "most lines fail the log type, and clearly more fit another log type"}},
    {Check::kBadOwnPosition,
     {"bad-own-position", S::kWarning,
      "an own position (/Q: or QTH) that cannot be read; zelk keeps the one it had"}},
    {Check::kOwnPositionRange,
     {"own-position-range", S::kWarning,
      "an own position beyond 90 or 180 degrees, which zelk "
      "takes"}},
    {Check::kNoCall, {"no-call", S::kWarning, "no own call; the sheet says WriteUrCallHere"}},
    {Check::kLogTypeRange, {"log-type-range", S::kWarning, kLogTypeRangeText.view()}},
    {Check::kUnknownKey,
     {"unknown-key", S::kWarning,
      "a RORERO.CFG line \"I KEY ...\" of no key that a program of the toolkit knows"}},
    {Check::kHeaderValue,
     {"header-value", S::kWarning,
      "a RORERO.CFG header line (I CATEGORY-POWER ...) whose value zelk-cabrillo refuses"}},
    {Check::kNotZelksLog,
     {"not-zelks-log", S::kNote,
      "a log named alone, which zelk does not read: zelk reads /I:, INPUT or ZELK.IN"}},
    {Check::kEngine, {"engine", S::kError, "the table engine could not be set up"}},
};

constexpr size_t kCheckCount = std::size(kRows);

static_assert(
    [] {
      for (size_t i = 0; i < kCheckCount; ++i) {
        if (static_cast<size_t>(kRows[i].check) != i) return false;
        for (size_t j = 0; j < i; ++j) {
          if (kRows[j].kind.code == kRows[i].kind.code) return false;
        }
      }
      return static_cast<size_t>(Check::kEngine) + 1 == kCheckCount;
    }(),
    "one row for each check, in the order of Check, each code once");

constexpr std::array<CheckKind, kCheckCount> kKinds = [] {
  std::array<CheckKind, kCheckCount> kinds{};
  for (size_t i = 0; i < kCheckCount; ++i) kinds[i] = kRows[i].kind;
  return kinds;
}();

}  // namespace

std::span<const CheckKind> CheckKinds() {
  return kKinds;
}

const CheckKind& KindOf(Check check) {
  return kKinds[static_cast<size_t>(check)];
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
  }
  return "error";
}

Check CheckOf(LineFault fault) {
  switch (fault) {
    case LineFault::kUnknownLogType:
      return Check::kUnknownLogType;
    case LineFault::kComment:
      return Check::kComment;
    case LineFault::kMissingField:
      return Check::kMissingField;
    case LineFault::kTooLarge:
      return Check::kTooLarge;
    case LineFault::kBadDate:
      return Check::kBadDate;
    case LineFault::kBadPosition:
      return Check::kBadPosition;
    case LineFault::kNotABand:
      return Check::kNotABand;
    case LineFault::kBadSentSerial:
      return Check::kBadSentSerial;
    case LineFault::kBadReceivedSerial:
      return Check::kBadReceivedSerial;
  }
  return Check::kMissingField;
}

Finding NewFinding(Check check, int32_t line, std::string message) {
  const CheckKind& kind = KindOf(check);
  Finding finding;
  finding.line = line;
  finding.severity = kind.severity;
  finding.code = std::string(kind.code);
  finding.message = std::move(message);
  return finding;
}

}  // namespace zelk

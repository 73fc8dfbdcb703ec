#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelk {

// Why a record of a logger's file is not converted, or a part of the file not read: a stable
// category, counted in the closing summary, for a family of messages that differ in the values
// they show.
enum class ImportReason {
  kNoCall,
  kCallNotACallSign,
  kCallTooLong,
  kNoDate,
  kDateNotADate,
  kDateOutsideYears,
  kNoTime,
  kTimeNotATime,
  kModeNotCw,
  kNoFrequency,
  kFrequencyNotANumber,
  kFrequencyOutsideBands,
  kBandOutsideContest,
  kNoSentSerial,
  kSentSerialOutOfRange,
  kNoReceivedSerial,
  kReceivedSerialOutOfRange,
  kNoPartnerPosition,
  kRefusedByZelk,
  kFieldPastEnd,  // an ADIF field whose length runs past the end of the file
};
inline constexpr size_t kImportReasonCount = static_cast<size_t>(ImportReason::kFieldPastEnd) + 1;

// What a reason is about and how the summary names it.
struct ReasonText {
  bool of_a_field;  // a field of the file, else a record
  std::string_view summary;
};

// By ImportReason.
inline constexpr std::array<ReasonText, kImportReasonCount> kReasonTexts = {{
    {false, "no call"},
    {false, "call not a call sign"},
    {false, "call longer than 47 characters"},
    {false, "no date"},
    {false, "date not a date"},
    {false, "date not in the years 2000 to 2099"},
    {false, "no time"},
    {false, "time not hhmm or hhmmss"},
    {false, "mode not CW"},
    {false, "no frequency"},
    {false, "frequency not a number"},
    {false, "frequency not in a contest band"},
    {false, "band not a contest band"},
    {false, "no sent serial"},
    {false, "sent serial not 1 to 32767"},
    {false, "no received serial"},
    {false, "received serial not 1 to 32767"},
    {false, "no partner position"},
    {false, "zelk would refuse the line"},
    {true, "length past the end of the file"},
}};

// One fault: its category and the text that names it with its values ("frequency 10.120 MHz
// is not in a contest band").
struct ImportFault {
  ImportReason reason;
  std::string text;
};

// A value of the file as a fault's text shows it: cut after 40 characters, "..." marking the
// cut. Control bytes stay; the program's edge shows them escaped.
inline std::string CutForMessage(std::string_view value) {
  constexpr size_t kShownLength = 40;
  if (value.size() <= kShownLength) return std::string(value);
  return std::string(value.substr(0, kShownLength)) + "...";
}

}  // namespace zelk

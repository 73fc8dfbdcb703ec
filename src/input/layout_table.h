#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/constant_text.h"

namespace zelk {

// How a layout writes the frequency, the date and the time.
enum class FrequencyForm : uint8_t {
  kBand,       // the band in metres: 80
  kMegahertz,  // 3.5
  kKilohertz,  // 3512
};
enum class DateForm : uint8_t {
  kHyphens,    // 15-03-01
  kMonthName,  // 15-MAR-01
  kSlashes,    // 15/03/01
};
enum class TimeForm : uint8_t {
  kColon,       // 12:34
  kFourDigits,  // 1234
};

// What one token of a layout holds.
enum class Field : uint8_t {
  kFrequency,  // in the layout's frequency form
  kDate,
  kTime,
  kCall,
  kSentSerial,
  kReceivedSerial,
  kPosition,
  kSerialAndPosition,  // three characters of received serial, then the position: 01755N37E
  kMode,               // this and the next three are read for no value
  kRst,
  kMarker,  // an optional "*"
  kIgnored,
};

// The code of each field in the layout table.
struct FieldCode {
  std::string_view code;
  Field field;
};
inline constexpr FieldCode kFieldCodes[] = {
    {"F", Field::kFrequency},  {"D", Field::kDate},
    {"T", Field::kTime},       {"C", Field::kCall},
    {"S", Field::kSentSerial}, {"R", Field::kReceivedSerial},
    {"P", Field::kPosition},   {"RP", Field::kSerialAndPosition},
    {"M", Field::kMode},       {"RST", Field::kRst},
    {"*", Field::kMarker},     {"-", Field::kIgnored},
};

// One layout of a log line: which field each blank-separated token holds, and how the line
// writes the values.
struct LayoutRow {
  int log_type;             // the /L: and LOGTYPE value that picks it
  std::string_view tokens;  // the codes of the tokens' fields, in the line's order
  FrequencyForm frequency_form;
  DateForm date_form;
  TimeForm time_form;
  int16_t year_offset;  // added to the year as written: 2000 where the layout writes two digits
  // 0, or the first token that moves up one place when the marker's token is no "*": each
  // token from it on is then read from the token before, so that a line may leave the marker
  // out.
  uint8_t moved_from;
};

// Every layout, by log type from 1. A new layout is a row here; the parser, the line check,
// zelk-check, the log generator, the fuzz targets and the profile's training runs follow it.
inline constexpr LayoutRow kLayoutTable[] = {
    // log type, tokens; forms of frequency, date, time; year added; first token moved.
    {1, "F D T C - - R P", FrequencyForm::kMegahertz, DateForm::kHyphens, TimeForm::kColon, 0, 0},
    {2, "F D T S C * RST R P", FrequencyForm::kBand, DateForm::kMonthName, TimeForm::kColon, 2000,
     7},
    {3, "D T RST S F C R P", FrequencyForm::kBand, DateForm::kMonthName, TimeForm::kFourDigits,
     2000, 0},
    {4, "F D T S C * R P", FrequencyForm::kBand, DateForm::kMonthName, TimeForm::kColon, 2000, 6},
    {5, "F D T S C RP", FrequencyForm::kBand, DateForm::kMonthName, TimeForm::kColon, 2000, 0},
    {6, "F M D T S C RST R P", FrequencyForm::kBand, DateForm::kSlashes, TimeForm::kFourDigits,
     2000, 0},
    {7, "D T S F C RST R P", FrequencyForm::kKilohertz, DateForm::kMonthName, TimeForm::kFourDigits,
     2000, 0},
    {8, "F M D T C S RST R P", FrequencyForm::kBand, DateForm::kSlashes, TimeForm::kFourDigits,
     2000, 0},
    {9, "D T M F C S R P", FrequencyForm::kMegahertz, DateForm::kHyphens, TimeForm::kColon, 2000,
     0},
};

inline constexpr int kLayoutCount = static_cast<int>(std::size(kLayoutTable));

// True for a log type that names a layout.
constexpr bool IsLogType(int log_type) {
  return log_type >= 1 && log_type <= kLayoutCount;
}

// REQUIRES: IsLogType(log_type).
constexpr const LayoutRow& LayoutOf(int log_type) {
  return kLayoutTable[log_type - 1];
}

// The code of token `number` (from 1) of `row`; empty past its last token.
constexpr std::string_view TokenCode(const LayoutRow& row, size_t number) {
  std::string_view rest = row.tokens;
  for (size_t n = 1;; ++n) {
    const size_t end = rest.find(' ');
    if (n == number) return rest.substr(0, end);
    if (end == std::string_view::npos) return {};
    rest.remove_prefix(end + 1);
  }
}

// The tokens that `row` reads.
constexpr size_t TokenCount(const LayoutRow& row) {
  size_t count = 1;
  for (char c : row.tokens) count += c == ' ' ? 1 : 0;
  return count;
}

// The field of token `number` of `row`. REQUIRES: 1 <= number <= TokenCount(row).
constexpr Field FieldOf(const LayoutRow& row, size_t number) {
  const std::string_view code = TokenCode(row, number);
  for (const FieldCode& known : kFieldCodes) {
    if (known.code == code) return known.field;
  }
  return Field::kIgnored;  // refused where the table is checked
}

// The first token of `row` that holds `field`; 0 when none does.
constexpr size_t TokenOf(const LayoutRow& row, Field field) {
  for (size_t number = 1; number <= TokenCount(row); ++number) {
    if (FieldOf(row, number) == field) return number;
  }
  return 0;
}

// The most tokens that a layout reads.
inline constexpr size_t kMostLayoutTokens = [] {
  size_t most = 0;
  for (const LayoutRow& row : kLayoutTable) most = TokenCount(row) > most ? TokenCount(row) : most;
  return most;
}();

// The name of `field`, as an operator knows it, in a layout of `form`.
constexpr std::string_view FieldName(Field field, FrequencyForm form) {
  switch (field) {
    case Field::kFrequency:
      return form == FrequencyForm::kBand        ? "band"
             : form == FrequencyForm::kMegahertz ? "frequency in MHz"
                                                 : "frequency in kHz";
    case Field::kDate:
      return "date";
    case Field::kTime:
      return "time";
    case Field::kCall:
      return "call";
    case Field::kSentSerial:
      return "sent serial";
    case Field::kReceivedSerial:
      return "received serial";
    case Field::kPosition:
      return "position";
    case Field::kSerialAndPosition:
      return "received serial and position";
    case Field::kMode:
      return "mode";
    case Field::kRst:
      return "RST";
    case Field::kMarker:
      return "marker";
    case Field::kIgnored:
      break;
  }
  return "ignored field";
}

// The log types as the texts name them: "1 to 9".
inline constexpr auto kLogTypeRange =
    JoinTexts(DecimalTextOf<1>(), TextOf(" to "), DecimalTextOf<unsigned{kLayoutCount}>());

namespace layout_table {

// How often `field` is a token of `row`.
constexpr size_t Count(const LayoutRow& row, Field field) {
  size_t count = 0;
  for (size_t number = 1; number <= TokenCount(row); ++number) {
    count += FieldOf(row, number) == field ? 1 : 0;
  }
  return count;
}

// A row that the parser can follow: every code known; a frequency, date, time and call, at
// most one sent serial, and the received serial and position in two tokens or joined in one;
// a marker that moves the tokens from one after it or from its own on, or none.
constexpr bool IsSound(const LayoutRow& row) {
  for (size_t number = 1; number <= TokenCount(row); ++number) {
    bool known = false;
    for (const FieldCode& code : kFieldCodes) known = known || code.code == TokenCode(row, number);
    if (!known) return false;
  }
  const size_t apart = Count(row, Field::kReceivedSerial);
  const size_t joined = Count(row, Field::kSerialAndPosition);
  const size_t marker = TokenOf(row, Field::kMarker);
  return Count(row, Field::kFrequency) == 1 && Count(row, Field::kDate) == 1 &&
         Count(row, Field::kTime) == 1 && Count(row, Field::kCall) == 1 &&
         Count(row, Field::kSentSerial) <= 1 &&
         ((apart == 1 && Count(row, Field::kPosition) == 1 && joined == 0) ||
          (apart == 0 && Count(row, Field::kPosition) == 0 && joined == 1)) &&
         Count(row, Field::kMarker) <= 1 && (marker == 0) == (row.moved_from == 0) &&
         (marker == 0 || (row.moved_from >= marker && row.moved_from <= marker + 1 &&
                          row.moved_from < TokenCount(row)));
}

}  // namespace layout_table

static_assert(
    [] {
      for (int log_type = 1; log_type <= kLayoutCount; ++log_type) {
        const LayoutRow& row = LayoutOf(log_type);
        if (row.log_type != log_type || !layout_table::IsSound(row)) return false;
      }
      return true;
    }(),
    "the rows of the layout table are log types 1, 2, ... in order, each one the parser follows");
// The line's tokens are mapped in 32-bit words (SplitTokens).
static_assert(kMostLayoutTokens < 32);

}  // namespace zelk

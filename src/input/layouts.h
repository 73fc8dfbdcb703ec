#pragma once

#include <array>
#include <string_view>

#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/layout_table.h"
#include "input/line_verdict.h"
#include "input/tokens.h"
#include "input/value_memo.h"
#include "tables/qso_table.h"

namespace zelk {

// What one log line changes besides its verdict: the QSO values that the layout fills (Freq,
// Time, Call, my1 where the layout reads it, ur1, ur2, ur3), the date fields and the day number
// of the line's date, and the coordinate parser with its persistent scan fields. The run owns
// them and keeps them from line to line.
struct LayoutTarget {
  QsoRecord& qso;
  DateTimeState& date_time;
  CoordinateParser& coordinates;
};

// Parses an upper-cased log line in layout `log_type` into `target`. Returns false for a line
// that the layout rejects, adding each fault to `verdict`: a comment, a missing token (nothing
// is read then), an integer that does not fit in 16 bits, a date that the calendar refuses or a
// position without two numbers and two words; it also gives the verdict the date fields as read
// and the position's text once every token is there. Values are not judged otherwise (a band
// outside the table gives Freq 0, a serial A17 gives 0). The date fields are cleared just before
// the date is read, so a line rejected earlier leaves them. REQUIRES: IsLogType(log_type).
bool ParseLayout(int log_type, std::string_view line, const LayoutTarget& target,
                 LineVerdict& verdict);

// ParseLayout for a reader of many lines: with the map of the line's white space, `spaces`,
// made already (as LineSpaceBits(line) gives it), and the memo of the dates and frequencies
// that the lines before gave, which it reads and fills.
inline bool ParseLayout(int log_type, std::string_view line, uint64_t spaces,
                        const LayoutTarget& target, LineVerdict& verdict, ValueMemo& memo);

// The parser of each layout, in the order of the layout table, for ParseLayout, which is inline
// where a reader of many lines calls it.
using LayoutParser = bool (*)(std::string_view line, uint64_t spaces, const LayoutTarget& target,
                              LineVerdict& verdict, ValueMemo& memo);
extern const std::array<LayoutParser, kLayoutCount> kLayoutParsers;

inline bool ParseLayout(int log_type, std::string_view line, uint64_t spaces,
                        const LayoutTarget& target, LineVerdict& verdict, ValueMemo& memo) {
  return kLayoutParsers[static_cast<size_t>(log_type - 1)](line, spaces, target, verdict, memo);
}

// Where a layout reads the values that the line check and zelk-check judge: the tokens as the
// line has them. A value that the layout does not read is empty, with the token number 0.
struct LineValues {
  std::string_view frequency, date, time, call, my1, ur1, position;
  std::string_view frequency_field;  // "band", "frequency in MHz" or "frequency in kHz"
  size_t frequency_number = 0, date_number = 0, my1_number = 0, ur1_number = 0;
};

// Where layout `log_type` reads its values in `line`, as ParseLayout has parsed it: views into
// `line`. Only a line with a fault or a warning needs them, so the parse does not keep them.
// REQUIRES: IsLogType(log_type); the line is no comment and has every token.
LineValues LayoutValues(int log_type, std::string_view line);

// The log types whose layout reads a sent serial, bit (1 << log type) each.
inline constexpr uint32_t kLayoutsWithSentSerial = [] {
  uint32_t layouts = 0;
  for (const LayoutRow& row : kLayoutTable) {
    if (TokenOf(row, Field::kSentSerial) != 0) layouts |= uint32_t{1} << row.log_type;
  }
  return layouts;
}();
static_assert(kLayoutCount < 32);

// False for the layouts without a sent serial, whose QSOs take their running number instead.
// REQUIRES: IsLogType(log_type).
constexpr bool LayoutHasSentSerial(int log_type) {
  return ((kLayoutsWithSentSerial >> log_type) & 1) != 0;
}

}  // namespace zelk

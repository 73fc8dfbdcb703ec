#pragma once

#include <string_view>

#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/line_verdict.h"
#include "tables/qso_table.h"

namespace zelk {

// What one log line gives to the layout that reads it.
struct LayoutTarget {
  QsoRecord& qso;            // Freq, Time, Call, my1 (not in layout 1), ur1, ur2, ur3
  DateTimeState& date_time;  // the date fields and the day number of the line's date
  CoordinateParser& coordinates;
  LineVerdict& verdict;  // gets each fault the layout finds, and where the values were read
};

inline constexpr int kLayoutCount = 9;

// Parses an upper-cased log line in layout `log_type` (1 to 9). Returns false for a line that
// the layout rejects, adding each fault to the verdict: a comment, a missing token (nothing is
// read then), an integer that does not fit in 16 bits, a date that the calendar refuses or a
// position without two numbers and two words. Values are not judged otherwise (a band
// outside the table gives Freq 0, a serial A17 gives 0). The date fields are cleared just
// before the date is read, so a line rejected earlier leaves them.
// REQUIRES: 1 <= log_type <= kLayoutCount.
bool ParseLayout(int log_type, std::string_view line, LayoutTarget target);

// False for the layouts without a sent serial, whose QSOs take their running number instead.
// REQUIRES: 1 <= log_type <= kLayoutCount.
bool LayoutHasSentSerial(int log_type);

}  // namespace zelk

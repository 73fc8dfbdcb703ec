#pragma once

#include <span>
#include <string>

#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/layouts.h"
#include "input/line_verdict.h"
#include "tables/qso_table.h"

namespace zelk {

// What the line check reads and changes besides the line: the QSO values it fills, the date
// fields and day number, and the coordinate parser with its persistent scan fields.
struct LineCheckTarget {
  QsoRecord& qso;
  DateTimeState& date_time;
  CoordinateParser& coordinates;
  ValueMemo* memo = nullptr;  // kept by a reader of many lines, for speed only
};

// Judges one log line as the conversion does: upper-cases `line` in place (a NUL byte ends
// it), parses it in the layout of `log_type` and checks its values: the frequency lies in a
// band window, the sent serial (where the layout has one) and the received serial are above
// 0, the date has a day, month and year above 0. Fills the target as far as the layout reads.
// The verdict's faults come in the order of the line's fields; its views point into `line`.
// The verdict goes to `verdict`, which is reset first: a reader of many lines keeps one.
void JudgeLine(std::span<char> line, int log_type, LineCheckTarget target, LineVerdict& verdict);
void JudgeLine(std::string& line, int log_type, LineCheckTarget target, LineVerdict& verdict);
LineVerdict JudgeLine(std::string& line, int log_type, LineCheckTarget target);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "input/date_time.h"
#include "tables/qso_table.h"

namespace zelk {

// A log line that zelk stores, as the line check has judged it.
struct StoredLine {
  int32_t number = 0;
  std::string_view text;  // upper-cased, up to a NUL byte, as it was judged
  int log_type = 1;
  const QsoRecord& qso;  // the values as the layout read them, before the time offset
  DateFields date;       // likewise
  int32_t day_number = 0;
  std::string_view special_alias;
};

// Adds to `out` a warning for each value of `line` that zelk takes but that is plainly wrong,
// in the order of the line's tokens: a time not written as the layout writes it, hours or
// minutes beyond the clock's, a year of four digits where the layout writes two (or of two
// where it writes four), a call with no letter or no digit, a serial with a fraction or beyond
// 9999, fields after the last that the layout reads, and, given the log's median day number, a
// date more than two days from it. Each quotes the line with the caret under the token and
// names what zelk makes of it. A value that this reading and the layout's disagree on is
// passed over rather than misdescribed.
void LintLine(const StoredLine& line, std::optional<int32_t> median_day, std::vector<Finding>& out);

}  // namespace zelk

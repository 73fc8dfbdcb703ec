#pragma once

#include <cstddef>

namespace zelk {

// What the checker needs to know of a layout besides what LayoutValues tells: where it reads
// the time and the call, and how it wants the time and the year written. The rows agree with
// the input layer's table of layouts; a test holds them against what ParseLayout reads.
struct LayoutForm {
  size_t time_token;     // from 1; before the marker of layouts 2 and 4, so never moved
  bool time_with_colon;  // 12:34; else four digits, 1234
  size_t call_token;     // likewise
  bool two_digit_year;   // the layout adds 2000 to the year; else it takes the year as written
};

// The form of layout `log_type`. REQUIRES: 1 <= log_type <= kLayoutCount.
const LayoutForm& FormOf(int log_type);

}  // namespace zelk

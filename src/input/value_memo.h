#pragma once

#include <cstddef>
#include <cstdint>

#include "input/date_time.h"
#include "input/tokens.h"

namespace zelk {

// The last date and frequency tokens that a layout read without a fault, and what they gave:
// the lines of a log mostly carry the date, and often the frequency, of the line before, and
// such a line needs no conversion of them. A cache of the line check (LineCheck owns it), for
// speed only: a fresh memo gives every line the same values.
struct ValueMemo {
  static constexpr size_t kFrequencyCapacity = 8;

  int log_type = 0;  // 0 while it holds no date
  uint8_t size = 0;
  char token[kMaxTokenLength] = {};
  DateFields date;
  int32_t day_number = 0;

  int frequency_log_type = 0;  // 0 while it holds no frequency
  uint8_t frequency_size = 0;  // at most kFrequencyCapacity
  char frequency_token[kFrequencyCapacity] = {};
  double frequency = 0;

  // The last frequency that the line check judged, as its bits, and whether it lies in a
  // band window; a frequency of no line yet has the bits of NaN.
  uint64_t judged_frequency_bits = ~uint64_t{0};
  bool judged_in_window = false;
};

}  // namespace zelk

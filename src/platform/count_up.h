#pragma once

#include <cstdint>

namespace zelk {

// Adds 1 to a counter, which stops at its largest value instead of wrapping.
inline void CountUp(int32_t& counter) {
  if (counter < INT32_MAX) ++counter;
}

}  // namespace zelk

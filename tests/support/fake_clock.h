#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/system_clock.h"

namespace zelk::testing {

// A clock that gives the readings it was made with, one per call, and the last one again
// once they are used up.
class FakeClock {
 public:
  // REQUIRES: `readings` is not empty.
  explicit FakeClock(std::vector<DosMoment> readings) : readings_(std::move(readings)) {}
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  // The next reading.
  DosMoment Read();
  // A clock function that reads this clock; it must not be called once the clock is gone.
  ClockFunction function() {
    return [this] { return Read(); };
  }
  // How many times the clock was read.
  size_t reads() const { return reads_; }

 private:
  std::vector<DosMoment> readings_;
  size_t reads_ = 0;
};

}  // namespace zelk::testing

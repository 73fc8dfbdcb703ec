#include "support/fake_clock.h"

namespace zelk::testing {

DosMoment FakeClock::Read() {
  size_t next = reads_ < readings_.size() ? reads_ : readings_.size() - 1;
  ++reads_;
  return readings_[next];
}

}  // namespace zelk::testing

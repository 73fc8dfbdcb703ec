#pragma once

#include <functional>

namespace zelk {

// A reading of the system's local date and time, as MS-DOS gives it.
struct DosMoment {
  int year = 0;
  int month = 0;
  int day = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// Where the run reads its start and end moments; tests pass their own, which may keep state.
using ClockFunction = std::function<DosMoment()>;

DosMoment ReadSystemClock();

}  // namespace zelk

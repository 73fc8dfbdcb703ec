#include "platform/system_clock.h"

#include <time.h>

namespace zelk {

DosMoment ReadSystemClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  DosMoment moment;
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.hours = local.tm_hour;
  moment.minutes = local.tm_min;
  moment.seconds = local.tm_sec;
  moment.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return moment;
}

}  // namespace zelk

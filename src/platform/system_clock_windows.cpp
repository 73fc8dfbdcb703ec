#include "platform/system_clock.h"

#include <windows.h>

namespace zelk {

DosMoment ReadSystemClock() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  DosMoment moment;
  moment.year = local.wYear;
  moment.month = local.wMonth;
  moment.day = local.wDay;
  moment.hours = local.wHour;
  moment.minutes = local.wMinute;
  moment.seconds = local.wSecond;
  moment.hundredths = local.wMilliseconds / 10;
  return moment;
}

}  // namespace zelk

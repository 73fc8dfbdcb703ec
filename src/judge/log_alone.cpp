#include "judge/log_alone.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "contest/rules.h"

namespace zelk {

namespace {

// The hour of the day of a minute since 2000-01-01 00:00, also before it.
int32_t HourOfDay(int64_t minute) {
  const int64_t minute_of_day = ((minute % 1440) + 1440) % 1440;
  return static_cast<int32_t>(minute_of_day / 60);
}

bool ZelkScoresPosition(const Position& position) {
  return std::abs(position.latitude) <= kLatitudeLimit &&
         std::abs(position.longitude) <= kLongitudeLimit;
}

}  // namespace

void MarkDupesAndSelf(const Submission& log, std::span<AloneClass> alone) {
  // Per call, one bit per hour of the day already worked.
  std::unordered_map<std::string_view, uint32_t> hours_worked;
  hours_worked.reserve(log.qsos.size());
  for (size_t i = 0; i < log.qsos.size(); ++i) {
    const LoggedQso& qso = log.qsos[i];
    if (ZelkScoresPosition(qso.received)) {
      const uint32_t bit = uint32_t{1} << HourOfDay(qso.minute);
      uint32_t& hours = hours_worked[qso.call];
      if ((hours & bit) != 0) {
        alone[i] = AloneClass::kDupe;
        continue;
      }
      hours |= bit;
    }
    if (qso.call == log.call) alone[i] = AloneClass::kSelf;
  }
}

}  // namespace zelk

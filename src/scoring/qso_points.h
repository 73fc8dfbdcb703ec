#pragma once

#include <cmath>

#include "contest/rules.h"

namespace zelk {

// The parts of a valid QSO's point value, as the scoring arithmetic makes them: the
// coordinate difference (latitude difference plus longitude difference, own minus partner's,
// in single precision), the arctic bonus for a partner beyond latitude 66, north or south, and
// the bonus for the special station.
struct QsoPointParts {
  float coordinate_difference = 0;
  bool arctic = false;
  bool special = false;

  // The point value: the bonuses added to the difference in single precision, arctic first.
  float value() const {
    float point = coordinate_difference;
    if (arctic) point = point + kArcticBonus;
    if (special) point = point + kZelkBonus;
    return point;
  }
};

inline QsoPointParts ScoreQsoPoints(double own_latitude, double own_longitude,
                                    double partner_latitude, double partner_longitude,
                                    bool special) {
  QsoPointParts parts;
  parts.coordinate_difference = static_cast<float>(std::fabs(own_latitude - partner_latitude) +
                                                   std::fabs(own_longitude - partner_longitude));
  parts.arctic = std::fabs(partner_latitude) > kArcticLatitude;
  parts.special = special;
  return parts;
}

// True when a station at `latitude` earns the final score's tenth more.
inline bool IsArcticStation(double latitude) {
  return std::fabs(latitude) > kArcticLatitude;
}

}  // namespace zelk

#include "judge/checked_score.h"

#include <algorithm>
#include <cmath>

#include "contest/rules.h"
#include "scoring/qso_points.h"

namespace zelk {

int64_t QsoValueHundredths(const Position& own, const Position& partner, bool special) {
  const QsoPointParts parts =
      ScoreQsoPoints(own.latitude, own.longitude, partner.latitude, partner.longitude, special);
  return std::llround((kBasePoints + static_cast<double>(parts.value())) * 100);
}

int64_t CheckedScoreTenths(const ScoreSums& sums, bool arctic) {
  const int64_t ten_thousandths =
      std::max<int64_t>(0, sums.credit_hundredths * 100 - sums.penalty_ten_thousandths);
  // In hundred-thousandths: times 11 for the arctic factor 1.1, else times 10.
  const int64_t scaled = ten_thousandths * (arctic ? 11 : 10);
  return (scaled + 5000) / 10000;  // never negative: half away from zero is half up
}

}  // namespace zelk

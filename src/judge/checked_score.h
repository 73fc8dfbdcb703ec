#pragma once

#include <cstdint>

#include "judge/submission.h"

namespace zelk {

// A QSO's value in hundredths of a point: 50 plus its point value as zelk's scoring computes
// it (ScoreQsoPoints) from the own position and the partner's, with the bonus for the special
// station when `special`. Whole-degree positions make it a whole number of points.
int64_t QsoValueHundredths(const Position& own, const Position& partner, bool special);

// The penalty of a QSO of `value_hundredths` with the factor `factor_hundredths`, in
// ten-thousandths of a point: exact for a factor of two decimals.
inline int64_t PenaltyTenThousandths(int64_t value_hundredths, int32_t factor_hundredths) {
  return value_hundredths * factor_hundredths;
}

// The sums that a log's checked score is made of, exact.
struct ScoreSums {
  int64_t credit_hundredths = 0;
  int64_t penalty_ten_thousandths = 0;
};

// The checked score in tenths of a point: the credit less the penalties, never below 0, times
// 1.1 for an arctic station, computed exactly and rounded once, half away from zero.
int64_t CheckedScoreTenths(const ScoreSums& sums, bool arctic);

}  // namespace zelk

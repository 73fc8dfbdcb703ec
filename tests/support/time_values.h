#pragma once

#include <vector>

namespace zelk::testing {

// Time values of every kind that a split can meet: whole seconds at and around the edges of
// minutes, hours, days and 2^40, fractions next to them, durations, negative values, zeros of
// both signs, values far outside the calendar, NaN and infinities, and 20,000 random ones; in
// no order.
std::vector<double> TimeValuesOfEveryKind();

}  // namespace zelk::testing

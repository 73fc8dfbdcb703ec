#include "support/time_values.h"

#include <cmath>
#include <limits>
#include <random>

namespace zelk::testing {

std::vector<double> TimeValuesOfEveryKind() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                3599.999999,
                                3600,
                                -3600,
                                86399.5,
                                1e300,
                                -1e300,
                                inf,
                                -inf,
                                nan,
                                -nan,
                                4503599627370496.0,
                                -4503599627370497.0,
                                86400.0 * 2147483647.0,
                                1e-310};
  // Around 2^40 and the multiples of a day next to it.
  for (double edge : {1099511627776.0, 86400.0 * 12725829, 86400.0 * 12725830}) {
    for (double step = -3; step <= 3; ++step) values.push_back(edge + step);
  }
  // Days of durations, of 2001 and of the calendar's last day and the one after it.
  for (int day : {0, 1, 730559, 730560, -730559, 3652059, 3652060}) {
    for (int second = -3; second <= 3; ++second) {
      for (int hour = 0; hour <= 24; ++hour) {
        const double t = 86400.0 * day + 3600.0 * hour + second;
        values.insert(values.end(), {t, std::nextafter(t, -inf), std::nextafter(t, inf)});
      }
    }
  }
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const double t = static_cast<double>(random() % (86400ULL * 800000)) / (1 + random() % 4);
    values.push_back(random() % 5 == 0 ? -t : t);
  }
  return values;
}

}  // namespace zelk::testing

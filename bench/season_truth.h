#pragma once

#include <cstdint>
#include <vector>

#include "judge/qso_class.h"
#include "season_plan.h"

namespace zelk::bench {

// The class that a correct judge gives a recorded QSO. `ambiguous` marks a QSO whose class
// the logs leave open, so that a correct judge may give another than `value`, the class the
// generator meant: both stations busted each other's call, a busted call that lands on
// another real station with a QSO that fits, a QSO that the search for busted calls or the
// pairing can take for another's, a class that turns on how a station with no log is voted.
struct TruthClass {
  QsoClass value = QsoClass::kOk;
  bool ambiguous = false;
};

// Classes every recorded side of `season` (by its index into Season::sides; the others are
// left as they are) as the committee's rules have it, for a judge given the season's period
// and a matching window of `window` minutes. The classes come from what happened, which the
// generator knows: the log-alone classes first (out of period, zelk's dupe rule on the
// logged times, own call), then the QSO's own fault and the other station's record of it,
// then, for a QSO whose partner has no usable record, the call logged (nil when that call
// sent a log, else unique or unverified, and busted-exchange when the logs' majority
// position says so). A QSO that the matching can take another way is marked ambiguous.
std::vector<TruthClass> ClassifySeason(const Season& season, int32_t window);

}  // namespace zelk::bench

#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "judge/season_qsos.h"
#include "judge/station_positions.h"

namespace zelk {

// The committee's accept and reject rulings, found by (log's call, minute as logged, call
// logged).
class QsoRulingIndex {
 public:
  explicit QsoRulingIndex(const Rulings& rulings);
  // The ruling on a QSO of log `call`, or null.
  const QsoRuling* Find(std::string_view call, const LoggedQso& qso) const;

 private:
  std::map<std::string_view, std::map<std::pair<int64_t, std::string_view>, const QsoRuling*>>
      rulings_;
};

// What the verdicts of the QSOs draw on beyond the matching.
struct VerdictContext {
  const SeasonQsos* season = nullptr;
  const StationPositions* positions = nullptr;
  const Rulings* rulings = nullptr;
  const QsoRulingIndex* qso_rulings = nullptr;
  const JudgeRules* rules = nullptr;
  std::vector<int32_t> offsets;  // per log
  // Per log: whether it is a cut ZELK.OUT, and the latest corrected minute of its QSOs
  // (INT64_MIN for none).
  std::vector<uint8_t> cut;
  std::vector<int64_t> latest;
  bool judged_alone = false;
};

// Judges log `log` whole, matching done: the class of each QSO with its evidence, credit and
// penalty, the committee's rulings on it, the counts, the checked score, the band changes,
// the clock offset, its status and its position flag. Leaves `submission` and `rank` alone.
void JudgeLog(const VerdictContext& context, int32_t log, LogVerdict& verdict);

}  // namespace zelk

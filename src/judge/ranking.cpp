#include "judge/ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace zelk {

void RankLogs(std::vector<LogVerdict>& logs) {
  std::vector<int64_t> ranked;  // the scores of the ranked logs, in tenths
  for (LogVerdict& log : logs) {
    log.rank = 0;
    if (log.status == LogStatus::kRanked) ranked.push_back(std::llround(log.checked_score * 10));
  }
  std::sort(ranked.begin(), ranked.end(), std::greater<>());
  for (LogVerdict& log : logs) {
    if (log.status != LogStatus::kRanked) continue;
    const int64_t score = std::llround(log.checked_score * 10);
    auto above = std::lower_bound(ranked.begin(), ranked.end(), score, std::greater<>());
    log.rank = static_cast<int32_t>(above - ranked.begin()) + 1;
  }
}

}  // namespace zelk

#pragma once

#include <vector>

#include "judge/judged_season.h"

namespace zelk {

// Ranks the logs of status kRanked by checked score as printed (one decimal), highest first:
// equal scores share a rank, the next rank counting every log above it (1, 2, 2, 4). Every
// other log gets rank 0.
void RankLogs(std::vector<LogVerdict>& logs);

}  // namespace zelk

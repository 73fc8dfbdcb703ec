#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "judge/rulings.h"
#include "judge/season_qsos.h"
#include "judge/submission.h"

namespace zelk {

// A position holds for a station without a log when it has at least kMinimumVotes votes and
// more than half of them.
inline constexpr int32_t kMinimumVotes = 3;

// Where the judge puts every station, and what the logs that name it say. The stations are
// numbered: the judged logs first (0 .. logs - 1), then the stations that sent no log, by call.
struct StationPositions {
  std::vector<std::string_view> absent_calls;  // by call
  // Per QSO, the station its call names; -1 for a self QSO and a busted call, which name none.
  std::vector<int32_t> station_of;
  std::vector<int32_t> logs_naming;               // per station
  std::vector<std::optional<Position>> majority;  // per station: the vote of its partners
  // Per station: a log's declared position or its ruling; for a station without a log its
  // ruling, else its majority, else none (every received position stands).
  std::vector<std::optional<Position>> judged;

  int32_t logs() const { return static_cast<int32_t>(logs_naming.size() - absent_calls.size()); }
};

// The position with the most of `votes` when it has at least kMinimumVotes and more than half
// of them; `votes` are reordered.
std::optional<Position> MajorityPosition(std::vector<Position>& votes);

// Counts, for every station, the judged logs that name it and their votes: each log gives the
// position it received most often from the station (a tie abstains) over its QSOs with it,
// dupes and QSOs out of period included, busted calls and self QSOs not. Then judges each
// station's position. REQUIRES: matching done (busted calls found).
StationPositions JudgeStationPositions(const SeasonQsos& season, const Rulings& rulings,
                                       int32_t jobs);

}  // namespace zelk

#include "judge/station_positions.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "judge/group_items.h"
#include "judge/parallel_work.h"

namespace zelk {

namespace {

// True when QSO `q` names a station: it is no self QSO and no busted call.
bool NamesStation(const SeasonQsos& season, int32_t q) {
  return season.link[q] != MatchLink::kBustedCall &&
         season.qso(q).call != season.call_of_log(season.log_of[q]);
}

// Merges sorted lists pairwise, level by level, until one is left, sorted and without repeats.
std::vector<std::string_view> UnionOfSorted(std::vector<std::vector<std::string_view>> lists,
                                            int32_t jobs) {
  if (lists.empty()) return {};
  while (lists.size() > 1) {
    std::vector<std::vector<std::string_view>> merged((lists.size() + 1) / 2);
    ForEachItem(merged.size(), jobs, [&](size_t i) {
      if (2 * i + 1 == lists.size()) {
        merged[i] = std::move(lists[2 * i]);
        return;
      }
      const auto& a = lists[2 * i];
      const auto& b = lists[2 * i + 1];
      std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged[i]));
    });
    lists = std::move(merged);
  }
  return std::move(lists[0]);
}

// Numbers the stations without a log, by call, and sets every QSO's station.
void NumberStations(const SeasonQsos& season, int32_t jobs, StationPositions& positions) {
  const size_t logs = season.first.size() - 1;
  std::vector<std::vector<std::string_view>> per_log(logs);
  ForEachItem(logs, jobs, [&](size_t log) {
    std::vector<std::string_view>& calls = per_log[log];
    for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
      if (season.named[q] < 0 && NamesStation(season, q)) calls.push_back(season.qso(q).call);
    }
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  });
  positions.absent_calls = UnionOfSorted(std::move(per_log), jobs);
  const std::vector<std::string_view>& absent = positions.absent_calls;
  positions.station_of.assign(season.size(), -1);
  ForEachItem(logs, jobs, [&](size_t log) {
    for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
      if (!NamesStation(season, q)) continue;
      if (season.named[q] >= 0) {
        positions.station_of[q] = season.named[q];
      } else {
        auto it = std::lower_bound(absent.begin(), absent.end(), season.qso(q).call);
        positions.station_of[q] = static_cast<int32_t>(logs + (it - absent.begin()));
      }
    }
  });
}

struct Vote {
  int32_t station;
  std::optional<Position> position;  // none: the log abstains
};

// The votes of one log: for each station it names, the position received most often.
std::vector<Vote> VotesOfLog(const SeasonQsos& season, const StationPositions& positions,
                             int32_t log) {
  std::vector<std::tuple<int32_t, int32_t, int32_t>> received;  // station, latitude, longitude
  for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
    if (positions.station_of[q] < 0) continue;
    const Position& p = season.qso(q).received;
    received.emplace_back(positions.station_of[q], p.latitude, p.longitude);
  }
  std::sort(received.begin(), received.end());
  std::vector<Vote> votes;
  for (size_t i = 0; i < received.size();) {
    const int32_t station = std::get<0>(received[i]);
    Vote vote{station, std::nullopt};
    size_t best = 0;
    bool tie = false;
    while (i < received.size() && std::get<0>(received[i]) == station) {
      size_t run = i;
      while (run < received.size() && received[run] == received[i]) ++run;
      if (run - i > best) {
        best = run - i;
        tie = false;
        vote.position = Position{std::get<1>(received[i]), std::get<2>(received[i])};
      } else if (run - i == best) {
        tie = true;
      }
      i = run;
    }
    if (tie) vote.position.reset();
    votes.push_back(vote);
  }
  return votes;
}

}  // namespace

std::optional<Position> MajorityPosition(std::vector<Position>& votes) {
  auto order = [](const Position& a, const Position& b) {
    return std::pair(a.latitude, a.longitude) < std::pair(b.latitude, b.longitude);
  };
  std::sort(votes.begin(), votes.end(), order);
  size_t best = 0;
  std::optional<Position> holds;
  for (size_t i = 0; i < votes.size();) {
    size_t run = i;
    while (run < votes.size() && votes[run] == votes[i]) ++run;
    if (run - i > best) {
      best = run - i;
      holds = votes[i];
    }
    i = run;
  }
  if (best < static_cast<size_t>(kMinimumVotes) || best * 2 <= votes.size()) return std::nullopt;
  return holds;
}

StationPositions JudgeStationPositions(const SeasonQsos& season, const Rulings& rulings,
                                       int32_t jobs) {
  const size_t logs = season.first.size() - 1;
  StationPositions positions;
  NumberStations(season, jobs, positions);
  const size_t stations = logs + positions.absent_calls.size();

  std::vector<std::vector<Vote>> per_log(logs);
  ForEachItem(logs, jobs, [&](size_t log) {
    per_log[log] = VotesOfLog(season, positions, static_cast<int32_t>(log));
  });
  // Every station's votes, gathered in the order of the logs.
  std::vector<size_t> first_vote(logs + 1, 0);
  for (size_t log = 0; log < logs; ++log)
    first_vote[log + 1] = first_vote[log] + per_log[log].size();
  std::vector<Vote> all(first_vote[logs]);
  ForEachItem(logs, jobs, [&](size_t log) {
    std::copy(per_log[log].begin(), per_log[log].end(), all.begin() + first_vote[log]);
  });
  per_log.clear();
  const GroupedItems by_station = GroupItems(
      all.size(), stations, [&](size_t v) { return all[v].station; }, jobs);
  positions.majority.assign(stations, std::nullopt);
  positions.judged.assign(stations, std::nullopt);
  positions.logs_naming.assign(stations, 0);
  ForEachItem(stations, jobs, [&](size_t s) {
    positions.logs_naming[s] = by_station.first[s + 1] - by_station.first[s];
    std::vector<Position> votes;
    for (int32_t v = by_station.first[s]; v < by_station.first[s + 1]; ++v) {
      if (all[by_station.items[v]].position) votes.push_back(*all[by_station.items[v]].position);
    }
    positions.majority[s] = MajorityPosition(votes);
    const std::string_view call =
        s < logs ? std::string_view(season.call_of_log(static_cast<int32_t>(s)))
                 : positions.absent_calls[s - logs];
    auto ruled = rulings.position.find(std::string(call));
    if (ruled != rulings.position.end()) {
      positions.judged[s] = ruled->second.first;
    } else if (s < logs) {
      positions.judged[s] = (*season.logs)[s].position;
    } else {
      positions.judged[s] = positions.majority[s];
    }
  });
  return positions;
}

}  // namespace zelk

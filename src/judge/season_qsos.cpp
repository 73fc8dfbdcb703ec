#include "judge/season_qsos.h"

#include "judge/parallel_work.h"

namespace zelk {

CallIndex::CallIndex(const std::vector<Submission>& logs) {
  logs_.reserve(logs.size());
  for (size_t i = 0; i < logs.size(); ++i) logs_.emplace(logs[i].call, static_cast<int32_t>(i));
}

SeasonQsos NumberSeasonQsos(const std::vector<Submission>& logs, const CallIndex& calls,
                            int32_t jobs) {
  SeasonQsos season;
  season.logs = &logs;
  season.first.resize(logs.size() + 1);
  size_t total = 0;
  for (size_t i = 0; i < logs.size(); ++i) {
    season.first[i] = static_cast<int32_t>(total);
    total += logs[i].qsos.size();
  }
  season.first[logs.size()] = static_cast<int32_t>(total);
  season.log_of.resize(total);
  season.named.resize(total);
  season.minute.resize(total);
  season.alone.assign(total, AloneClass::kNone);
  season.match.assign(total, -1);
  season.link.assign(total, MatchLink::kNone);
  ForEachItem(logs.size(), jobs, [&](size_t log) {
    const std::vector<LoggedQso>& qsos = logs[log].qsos;
    const int32_t base = season.first[log];
    for (size_t q = 0; q < qsos.size(); ++q) {
      season.log_of[base + q] = static_cast<int32_t>(log);
      season.named[base + q] = calls.Find(qsos[q].call);
      season.minute[base + q] = qsos[q].minute;
    }
  });
  return season;
}

}  // namespace zelk

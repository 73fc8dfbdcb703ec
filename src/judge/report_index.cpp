#include "judge/report_index.h"

#include <algorithm>

#include "judge/parallel_work.h"

namespace zelk {

const AbsentStation* SeasonIndex::Absent(const JudgedSeason& season, std::string_view call) {
  auto found = std::lower_bound(
      season.absent.begin(), season.absent.end(), call,
      [](const AbsentStation& station, std::string_view text) { return station.call < text; });
  return found != season.absent.end() && found->call == call ? &*found : nullptr;
}

const LoggedQso* QsoAt(const JudgedSeason& season, QsoRef ref) {
  if (ref.log < 0 || static_cast<size_t>(ref.log) >= season.logs.size() || ref.qso < 0) {
    return nullptr;
  }
  const std::vector<LoggedQso>& qsos = season.logs[static_cast<size_t>(ref.log)].submission.qsos;
  return static_cast<size_t>(ref.qso) < qsos.size() ? &qsos[static_cast<size_t>(ref.qso)] : nullptr;
}

SeasonIndex IndexSeason(const JudgedSeason& season, const Rulings& rulings, int32_t jobs) {
  SeasonIndex index;
  const size_t logs = season.logs.size();
  for (size_t i = 0; i < logs; ++i) {
    const LogVerdict& log = season.logs[i];
    index.log_of_call.emplace(log.submission.call, static_cast<int32_t>(i));
    if (log.status == LogStatus::kRanked) ++index.ranked;
  }
  for (const QsoRuling& ruling : rulings.qsos) {
    index.qso_ruling_lines.emplace(std::make_tuple(std::string_view(ruling.call), ruling.minute,
                                                   std::string_view(ruling.called)),
                                   ruling.line);
  }

  // Each log on its own: the log that each of its QSOs names, and the log that it copied
  // wrong; then the counts are gathered in the order of the logs.
  struct Named {
    std::vector<int32_t> named;  // per QSO: the other judged log it names, or -1
    std::vector<std::pair<int32_t, int32_t>> copied;  // (log copied wrong, QSO) pairs
  };
  std::vector<Named> per_log(logs);
  ForEachItem(logs, jobs, [&](size_t i) {
    const LogVerdict& log = season.logs[i];
    Named& named = per_log[i];
    named.named.resize(log.submission.qsos.size(), -1);
    for (size_t q = 0; q < log.submission.qsos.size() && q < log.qsos.size(); ++q) {
      const int32_t other = index.LogOf(log.submission.qsos[q].call);
      if (other >= 0 && static_cast<size_t>(other) != i) named.named[q] = other;
      const QsoVerdict& verdict = log.qsos[q];
      int32_t victim = -1;
      if (verdict.value == QsoClass::kBustedCall) {
        victim = verdict.partner.valid() ? verdict.partner.log : index.LogOf(verdict.right_call);
      } else if (verdict.value == QsoClass::kBustedExchange && verdict.partner.valid()) {
        victim = verdict.partner.log;
      }
      if (victim >= 0 && static_cast<size_t>(victim) < logs && static_cast<size_t>(victim) != i) {
        named.copied.emplace_back(victim, static_cast<int32_t>(q));
      }
    }
  });
  index.copied_wrong.resize(logs);
  index.named_by_others.assign(logs, 0);
  index.nil_by_others.assign(logs, 0);
  for (size_t i = 0; i < logs; ++i) {
    const LogVerdict& log = season.logs[i];
    for (size_t q = 0; q < per_log[i].named.size(); ++q) {
      const int32_t other = per_log[i].named[q];
      if (other < 0) continue;
      ++index.named_by_others[static_cast<size_t>(other)];
      if (q < log.qsos.size() && log.qsos[q].value == QsoClass::kNil) {
        ++index.nil_by_others[static_cast<size_t>(other)];
      }
    }
    for (const auto& [victim, q] : per_log[i].copied) {
      index.copied_wrong[static_cast<size_t>(victim)].push_back({static_cast<int32_t>(i), q});
    }
    per_log[i] = Named();
  }
  return index;
}

}  // namespace zelk

#include "judge/judge.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "judge/busted_calls.h"
#include "judge/clock_offsets.h"
#include "judge/log_alone.h"
#include "judge/pair_buckets.h"
#include "judge/pairing.h"
#include "judge/parallel_work.h"
#include "judge/qso_verdicts.h"
#include "judge/ranking.h"
#include "judge/season_qsos.h"
#include "judge/station_positions.h"
#include "judge/wrong_band.h"

namespace zelk {

namespace {

// The logs in the order of their calls; logs of one call (which the caller should have set
// aside) by file, then by modification time, so that the order never depends on the input's.
void SortLogs(std::vector<Submission>& logs) {
  std::sort(logs.begin(), logs.end(), [](const Submission& a, const Submission& b) {
    return std::tie(a.call, a.file, a.modified) < std::tie(b.call, b.file, b.modified);
  });
}

// Each log's clock offset: estimated from a pairing with the wide window on the logged times,
// or as ruled; then every minute corrected and the QSOs out of period marked.
std::vector<int32_t> CorrectClocks(const PairBuckets& buckets, const Rulings& rulings,
                                   const JudgeRules& rules, SeasonQsos& season) {
  const std::vector<Submission>& logs = *season.logs;
  std::vector<std::optional<int32_t>> ruled(logs.size());
  for (size_t log = 0; log < logs.size(); ++log) {
    auto it = rulings.offset.find(logs[log].call);
    if (it != rulings.offset.end()) ruled[log] = it->second.first;
  }
  const ClockEvidence evidence =
      CollectClockEvidence(PairForClocks(buckets, season, rules.jobs), season, rules.jobs);
  std::vector<int32_t> offsets = EstimateClockOffsets(evidence, ruled, rules.jobs);
  ForEachItem(logs.size(), rules.jobs, [&](size_t log) {
    for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
      season.minute[q] -= offsets[log];
      if (OutOfPeriod(season.minute[q], rules.period_from, rules.period_to)) {
        season.alone[q] = AloneClass::kOutOfPeriod;
      }
    }
  });
  return offsets;
}

// True when no QSO names another judged log than its own.
bool JudgedAlone(const SeasonQsos& season) {
  for (size_t q = 0; q < season.size(); ++q) {
    if (season.named[q] >= 0 && season.named[q] != season.log_of[q]) return false;
  }
  return true;
}

std::vector<AbsentStation> AbsentStations(const StationPositions& positions) {
  std::vector<AbsentStation> absent;
  const size_t logs = static_cast<size_t>(positions.logs());
  for (size_t a = 0; a < positions.absent_calls.size(); ++a) {
    absent.push_back({std::string(positions.absent_calls[a]), positions.logs_naming[logs + a],
                      positions.majority[logs + a]});
  }
  return absent;
}

}  // namespace

JudgedSeason JudgeSeason(std::vector<Submission> logs, const Rulings& rulings,
                         const JudgeRules& rules) {
  SortLogs(logs);
  JudgedSeason judged;
  {
    const CallIndex calls(logs);
    SeasonQsos season = NumberSeasonQsos(logs, calls, rules.jobs);
    ForEachItem(logs.size(), rules.jobs, [&](size_t log) {
      MarkDupesAndSelf(logs[log],
                       std::span(season.alone).subspan(season.first[log], logs[log].qsos.size()));
    });
    const PairBuckets buckets = BuildPairBuckets(season, rules.jobs);

    VerdictContext context;
    context.offsets = CorrectClocks(buckets, rulings, rules, season);
    PairSeason(buckets, season, rules.window, rules.jobs);
    FindBustedCalls(season, rules.window, rules.jobs);
    FindWrongBands(buckets, season, rules.window, rules.jobs);

    const StationPositions positions = JudgeStationPositions(season, rulings, rules.jobs);
    const QsoRulingIndex qso_rulings(rulings);
    context.season = &season;
    context.positions = &positions;
    context.rulings = &rulings;
    context.qso_rulings = &qso_rulings;
    context.rules = &rules;
    context.judged_alone = JudgedAlone(season);
    context.cut.resize(logs.size());
    context.latest.assign(logs.size(), INT64_MIN);
    for (size_t log = 0; log < logs.size(); ++log) {
      context.cut[log] = logs[log].cut;
      for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
        context.latest[log] = std::max(context.latest[log], season.minute[q]);
      }
    }
    judged.logs.resize(logs.size());
    ForEachItem(logs.size(), rules.jobs, [&](size_t log) {
      JudgeLog(context, static_cast<int32_t>(log), judged.logs[log]);
    });
    judged.absent = AbsentStations(positions);
    judged.judged_alone = context.judged_alone;
  }
  for (size_t log = 0; log < logs.size(); ++log) {
    judged.logs[log].submission = std::move(logs[log]);
  }
  RankLogs(judged.logs);
  return judged;
}

}  // namespace zelk

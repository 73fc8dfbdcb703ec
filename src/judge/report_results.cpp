#include "judge/report_results.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "judge/report_format.h"

namespace zelk {

namespace {

// The class columns of a row, in the header's order.
constexpr QsoClass kColumnOrder[kQsoClassCount] = {
    QsoClass::kOk,         QsoClass::kDupe,           QsoClass::kNil,
    QsoClass::kBustedCall, QsoClass::kBustedExchange, QsoClass::kWrongBand,
    QsoClass::kUnique,     QsoClass::kUnverified,     QsoClass::kOutOfPeriod,
    QsoClass::kSelf,
};

int32_t Count(const LogVerdict& log, QsoClass value) {
  return log.class_counts[static_cast<size_t>(value)];
}

std::string ResultRow(const LogVerdict& log) {
  const Submission& submission = log.submission;
  std::string row =
      log.status == LogStatus::kRanked && log.rank > 0 ? std::to_string(log.rank) : std::string();
  row += ',';
  row += CsvField(submission.call);
  row += ',';
  row += CsvField(submission.category);
  row += ',';
  row += ScoreText(submission.claimed_score);
  row += ',';
  row += ScoreText(log.checked_score);
  row += ',';
  row += std::to_string(submission.qsos.size());
  row += ',';
  row += std::to_string(log.credited);
  for (QsoClass value : kColumnOrder) {
    row += ',';
    row += std::to_string(Count(log, value));
  }
  row += ',';
  row += PointsText(log.penalty);
  const int64_t errors = int64_t{Count(log, QsoClass::kNil)} + Count(log, QsoClass::kBustedCall) +
                         Count(log, QsoClass::kBustedExchange);
  const double rate =
      submission.qsos.empty() ? 0.0 : static_cast<double>(errors) / submission.qsos.size();
  char text[32];
  std::snprintf(text, sizeof text, ",%.4f,", rate);
  row += text;
  row += std::to_string(log.clock_offset);
  row += ',';
  row += std::to_string(log.band_changes);
  return row;
}

}  // namespace

bool WriteResults(const JudgedSeason& season, TextOutput& out) {
  std::vector<const LogVerdict*> rows;
  rows.reserve(season.logs.size());
  for (const LogVerdict& log : season.logs) rows.push_back(&log);
  // Ranked logs by rank, then every other log; each group by call.
  auto key = [](const LogVerdict* log) {
    const bool ranked = log->status == LogStatus::kRanked && log->rank > 0;
    return std::make_tuple(!ranked, ranked ? log->rank : 0, std::string_view(log->submission.call),
                           std::string_view(log->submission.file));
  };
  std::sort(rows.begin(), rows.end(),
            [&](const LogVerdict* a, const LogVerdict* b) { return key(a) < key(b); });
  out.AppendLine(kResultsHeader);
  for (const LogVerdict* log : rows) AppendRow(out, ResultRow(*log));
  return out.Append("");
}

}  // namespace zelk

#include "check/log_check.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_table.h"
#include "check/finding_quote.h"
#include "check/log_lint.h"
#include "contest/rules.h"
#include "input/line_verdict.h"

namespace zelk {

namespace {

std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Hears the log reader and the scoring pass, and hands their findings and those of the lint
// to the sink in line order: the reader's findings and the lint's wait until the scoring pass
// reaches their line. Of one line, the reader's come first, then the lint's, then the
// scoring pass's.
class CheckObserver : public LogReporter, public ScoringObserver {
 public:
  CheckObserver(FindingSink& sink, std::deque<Finding> lint)
      : sink_(sink), lint_(std::move(lint)) {}

  void LogMissing(const std::string& /*name*/) override {}

  void SkippedLine(int32_t line_number, std::string_view line,
                   const LineVerdict& verdict) override {
    int kept =
        verdict.count < LineVerdict::kMaxProblems ? verdict.count : LineVerdict::kMaxProblems;
    for (int i = 0; i < kept; ++i) {
      const LineProblem& problem = verdict.problems[i];
      const Check check = CheckOf(problem.fault);
      Finding finding = NewFinding(check, line_number,
                                   check == Check::kComment ? std::string(KindOf(check).text)
                                                            : DescribeProblem(problem, verdict));
      if (i > 0) {
        finding.severity = Severity::kNote;
        finding.message = "also " + finding.message;
      }
      if (problem.fault == LineFault::kMissingField) {
        finding.caret = line.size();
        finding.caret_length = 1;
      } else if (problem.fault == LineFault::kComment) {
        finding.caret_length = 1;
      } else {
        PointAt(finding, line, problem.token);
      }
      if (i == 0 || finding.caret_length != 0) finding.quote = Quotable(line);
      if (!problem.field.empty()) {
        finding.fields.push_back({std::string(problem.field), std::string(problem.token)});
      }
      pending_.push_back(std::move(finding));
    }
  }

  void CoordinateWarning(int32_t line_number, const std::string& /*coordinate_text*/,
                         std::string_view position, const QsoRecord& qso) override {
    std::string reason;
    if (std::fabs(qso.ur2) > kLatitudeLimit) reason = "latitude beyond 90 degrees";
    if (std::fabs(qso.ur3) > kLongitudeLimit) {
      if (!reason.empty()) reason += " and ";
      reason += "longitude beyond 180 degrees";
    }
    Finding finding =
        NewFinding(Check::kInvalidCoordinates, line_number,
                   "position " + std::string(position) + ": " + reason + "; the QSO scores 0");
    finding.fields = {{"call", qso.Call.str()}, {"position", std::string(position)}};
    pending_.push_back(std::move(finding));
  }

  void QsoStored(int32_t line_number, const QsoRecord& qso) override {
    size_t nr = static_cast<size_t>(qso.Nr);
    if (line_of_qso_.size() <= nr) line_of_qso_.resize(nr + 1, 0);
    line_of_qso_[nr] = line_number;
  }

  void QsoScored(const QsoRecord& qso, int /*band*/, double hour) override {
    int32_t line = LineOf(qso);
    if (qso.remark == kRemarkBadCoordinates || hour < 0) return;
    std::string key = qso.Call.str() + '\n' + Number("%.0f", hour);
    auto [first, inserted] = first_line_.emplace(std::move(key), line);
    if (qso.remark != kRemarkDuplicate || inserted) return;
    ++duplicates_;
    char hour_text[16];
    std::snprintf(hour_text, sizeof hour_text, "%02.0f:00", hour);
    Finding finding =
        NewFinding(Check::kDuplicate, line,
                   qso.Call.str() + " again in the " + hour_text + " hour, first at line " +
                       std::to_string(first->second) + "; scores 0");
    finding.fields = {{"call", qso.Call.str()},
                      {"hour", hour_text},
                      {"first_line", std::to_string(first->second), true}};
    Emit(std::move(finding));
  }

  void BandChange(const QsoRecord& qso, double from) override {
    ++band_changes_;
    std::string from_text = Number("%g", from), to_text = Number("%g", qso.Freq);
    Finding finding = NewFinding(Check::kBandChange, LineOf(qso),
                                 "frequency changes from " + from_text + " to " + to_text +
                                     " MHz: band change " + std::to_string(band_changes_));
    finding.fields = {{"from", from_text}, {"to", to_text}};
    Emit(std::move(finding));
  }

  // Hands on every finding that still waits.
  void Flush() { HandOnUpTo(INT32_MAX); }

  int32_t duplicates() const { return duplicates_; }

 private:
  int32_t LineOf(const QsoRecord& qso) const {
    size_t nr = static_cast<size_t>(qso.Nr);
    return nr < line_of_qso_.size() ? line_of_qso_[nr] : 0;
  }

  // Hands on the waiting findings of the lines up to `line`, in line order.
  void HandOnUpTo(int32_t line) {
    for (;;) {
      const bool reader = !pending_.empty() && pending_.front().line <= line;
      const bool lint = !lint_.empty() && lint_.front().line <= line;
      if (!reader && !lint) return;
      std::deque<Finding>& from =
          reader && (!lint || pending_.front().line <= lint_.front().line) ? pending_ : lint_;
      sink_.Add(from.front());
      from.pop_front();
    }
  }

  void Emit(Finding finding) {
    HandOnUpTo(finding.line);
    sink_.Add(finding);
  }

  FindingSink& sink_;
  std::deque<Finding> pending_;
  std::deque<Finding> lint_;
  std::vector<int32_t> line_of_qso_;                     // Nr -> line number
  std::unordered_map<std::string, int32_t> first_line_;  // call and hour -> first line
  int32_t duplicates_ = 0;
  int32_t band_changes_ = 0;
};

}  // namespace

CheckOutcome CheckLog(const RunSettings& settings, CoordinateParser& coordinates, FindingSink& sink,
                      CheckSummary& summary) {
  CheckObserver observer(sink, LintLog(settings));
  auto scored = std::make_unique<ScoredLog>();
  ScoreOutcome outcome = ReadAndScoreLog(settings, coordinates, observer, &observer, *scored);
  if (outcome == ScoreOutcome::kEngineSetUp) return CheckOutcome::kEngineSetUp;
  if (outcome == ScoreOutcome::kLogMissing) return CheckOutcome::kLogMissing;
  observer.Flush();
  summary.qsos_stored = scored->log.qso_counter;
  summary.lines_rejected = scored->log.skipped_lines;
  summary.warnings = scored->log.warnings;
  summary.duplicates = observer.duplicates();
  summary.band_changes = scored->band_changes;
  summary.claimed_score = scored->final_score;
  sink.Summary(summary);
  return CheckOutcome::kChecked;
}

}  // namespace zelk

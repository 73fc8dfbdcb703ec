#include "check/log_lint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "check/check_table.h"
#include "check/line_lint.h"
#include "check/log_lines.h"
#include "check/printed.h"
#include "input/line_check.h"

namespace zelk {

namespace {

// The line check of one log type with values of its own, as the log reader keeps them from
// line to line.
class LineJudge {
 public:
  explicit LineJudge(int log_type) : log_type_(log_type) {}

  // Judges `line` (upper-casing it); returns the text as judged.
  std::string_view Judge(std::span<char> line) {
    check_.Judge(line, log_type_, {qso_, date_time_, coordinates_});
    const std::string_view text(line.data(), line.size());
    return text.substr(0, text.find('\0'));
  }

  int log_type() const { return log_type_; }
  const LineVerdict& verdict() const { return check_.verdict(); }
  const QsoRecord& qso() const { return qso_; }
  const DateTimeState& date_time() const { return date_time_; }

 private:
  int log_type_;
  QsoRecord qso_;
  DateTimeState date_time_;
  CoordinateParser coordinates_;
  LineCheck check_;
};

// What a first reading of the log tells.
struct Survey {
  int32_t lines = 0;          // the lines judged, comments not counted
  int32_t stored = 0;         // of them, the lines that the log type takes
  std::vector<int32_t> days;  // the day number of each stored line
};

Survey SurveyLog(const RunSettings& settings) {
  Survey survey;
  LineJudge judge(settings.log_type);
  ForEachLogLine(settings.input_file, [&](int32_t, std::span<char> line) {
    const std::string_view text = judge.Judge(line);
    // Every layout takes a line that begins with ";" for a comment; so is it also under a log
    // type that is no layout.
    if (!text.empty() && text[0] == ';') return;
    ++survey.lines;
    if (!judge.verdict().valid()) return;
    ++survey.stored;
    survey.days.push_back(judge.date_time().day_number);
  });
  return survey;
}

std::optional<int32_t> MedianDay(std::vector<int32_t> days) {
  if (days.empty()) return std::nullopt;
  const auto middle = days.begin() + static_cast<std::ptrdiff_t>((days.size() - 1) / 2);
  std::nth_element(days.begin(), middle, days.end());
  return *middle;
}

// The whole-file finding that another log type fits, when the log type rejects more than half
// of the lines and another takes more than half and at least twice as many; the best fitting
// one, the lowest of equals.
std::optional<Finding> OtherLayout(const RunSettings& settings, const Survey& survey) {
  if (survey.lines == 0 || int64_t{survey.stored} * 2 >= survey.lines) return std::nullopt;
  std::vector<LineJudge> judges;
  for (int log_type = 1; log_type <= kLayoutCount; ++log_type) {
    if (log_type != settings.log_type) judges.emplace_back(log_type);
  }
  std::array<int32_t, kLayoutCount + 1> fits{};
  ForEachLogLine(settings.input_file, [&](int32_t, std::span<char> line) {
    for (LineJudge& judge : judges) {
      judge.Judge(line);
      if (judge.verdict().valid()) ++fits[static_cast<size_t>(judge.log_type())];
    }
  });
  const auto best = static_cast<int>(std::max_element(fits.begin(), fits.end()) - fits.begin());
  const int32_t taken = fits[static_cast<size_t>(best)];
  if (int64_t{taken} * 2 <= survey.lines || taken < int64_t{survey.stored} * 2) {
    return std::nullopt;
  }
  return NewFinding(Check::kOtherLayout, 0,
                    Printed("%d of %d lines fit log type %d: did you mean /l:%d?", taken,
                            survey.lines, best, best));
}

}  // namespace

std::deque<Finding> LintLog(const RunSettings& settings) {
  std::deque<Finding> findings;
  const Survey survey = SurveyLog(settings);
  if (std::optional<Finding> other = OtherLayout(settings, survey)) {
    findings.push_back(std::move(*other));
  }
  if (survey.stored == 0) return findings;
  const std::optional<int32_t> median_day = MedianDay(survey.days);
  LineJudge judge(settings.log_type);
  std::vector<Finding> line_findings;
  ForEachLogLine(settings.input_file, [&](int32_t number, std::span<char> line) {
    const std::string_view text = judge.Judge(line);
    if (!judge.verdict().valid()) return;
    line_findings.clear();
    LintLine({number, text, settings.log_type, judge.qso(), judge.date_time().date,
              judge.date_time().day_number, settings.special_alias},
             median_day, line_findings);
    for (Finding& finding : line_findings) findings.push_back(std::move(finding));
  });
  return findings;
}

}  // namespace zelk

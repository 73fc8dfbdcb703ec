#include "input/line_check.h"

#include <algorithm>
#include <string_view>

#include "contest/bands.h"
#include "input/layouts.h"
#include "platform/ascii_case.h"

namespace zelk {

LineVerdict JudgeLine(std::string& line, int log_type, LineCheckTarget target) {
  LineVerdict verdict;
  verdict.log_type = log_type;
  UpperCaseAscii(line);
  std::string_view text(line.c_str());  // a NUL byte ends the line
  if (log_type < 1 || log_type > kLayoutCount) {
    verdict.Add({LineFault::kUnknownLogType, {}, text, log_type, 0});
    return verdict;
  }
  ParseLayout(log_type, text, {target.qso, target.date_time, target.coordinates, verdict});
  if (verdict.Has(LineFault::kComment) || verdict.Has(LineFault::kMissingField)) return verdict;

  const QsoRecord& qso = target.qso;
  const LineValues& read = verdict.read;
  if (!InBandWindow(qso.Freq)) {
    verdict.Add(
        {LineFault::kNotABand, read.frequency_field, read.frequency, 0, read.frequency_number});
  }
  if (LayoutHasSentSerial(log_type) && !(qso.my1 > 0)) {
    verdict.Add({LineFault::kBadSentSerial, "sent serial", read.my1, 0, read.my1_number});
  }
  if (!(qso.ur1 > 0)) {
    verdict.Add({LineFault::kBadReceivedSerial, "received serial", read.ur1, 0, read.ur1_number});
  }
  const DateFields& date = target.date_time.date;
  if ((date.day <= 0 || date.month <= 0 || date.year <= 0) && !verdict.Has(LineFault::kBadDate)) {
    verdict.Add({LineFault::kBadDate, "date", read.date, 0, read.date_number});
  }
  size_t kept = static_cast<size_t>(std::min(verdict.count, int32_t{LineVerdict::kMaxProblems}));
  std::stable_sort(
      verdict.problems.begin(), verdict.problems.begin() + kept,
      [](const LineProblem& a, const LineProblem& b) { return a.token_number < b.token_number; });
  return verdict;
}

}  // namespace zelk

#include "input/line_check.h"

namespace zelk {

void AddValueFaults(std::string_view line, int log_type, ValueChecks checks, LineVerdict& verdict) {
  // Where the values were read, which only a line with a fault needs.
  const LineValues read = LayoutValues(log_type, line);
  if (!checks.in_band) {
    verdict.Add(
        {LineFault::kNotABand, read.frequency_field, read.frequency, 0, read.frequency_number});
  }
  if (!checks.sent) {
    verdict.Add({LineFault::kBadSentSerial, "sent serial", read.my1, 0, read.my1_number});
  }
  if (!checks.received) {
    verdict.Add({LineFault::kBadReceivedSerial, "received serial", read.ur1, 0, read.ur1_number});
  }
  if (!checks.dated) verdict.Add({LineFault::kBadDate, "date", read.date, 0, read.date_number});
}

LineVerdict JudgeLine(std::string& line, int log_type, const LayoutTarget& target) {
  LineCheck check;
  return check.Judge(std::span<char>(line.data(), line.size()), log_type, target);
}

}  // namespace zelk

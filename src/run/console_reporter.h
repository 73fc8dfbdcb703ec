#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "input/log_reporter.h"

namespace zelk {

// zelk's console texts for what the log reader finds: the skip list of line numbers, ten to a
// row, the coordinate warnings between its rows, and the missing log.
class ConsoleReporter : public LogReporter {
 public:
  explicit ConsoleReporter(std::FILE* console) : console_(console) {}

  void LogMissing(const std::string& name) override;
  void SkippedLine(int32_t line_number, std::string_view line, const LineVerdict& verdict) override;
  void CoordinateWarning(int32_t line_number, const std::string& coordinate_text,
                         std::string_view position, const QsoRecord& qso) override;

  // Ends an open row of the skip list with a line feed; nothing when none is open.
  void EndSkipList();

 private:
  std::FILE* console_;
  int32_t skip_column_ = 0;  // 0 when no skip-list row is open
};

}  // namespace zelk

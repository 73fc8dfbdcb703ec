#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/line_verdict.h"
#include "tables/qso_table.h"

namespace zelk {

// Receives what reading a log finds, line by line; the caller decides what it looks like.
class LogReporter {
 public:
  virtual ~LogReporter() = default;

  // The log `name` (as the settings hold it) cannot be opened.
  virtual void LogMissing(const std::string& name) = 0;
  // Line `line_number` is not stored; `line` is its upper-cased text.
  virtual void SkippedLine(int32_t line_number, std::string_view line,
                           const LineVerdict& verdict) = 0;
  // The QSO of line `line_number` has a partner position beyond 90 or 180 degrees;
  // `coordinate_text` is the position as the warning writes it (95n20o), `position` the token
  // it was read from, `qso` the values read. It is still stored.
  virtual void CoordinateWarning(int32_t line_number, const std::string& coordinate_text,
                                 std::string_view position, const QsoRecord& qso) = 0;
  // The QSO of line `line_number` was stored as `qso`.
  virtual void QsoStored(int32_t /*line_number*/, const QsoRecord& /*qso*/) {}
};

}  // namespace zelk

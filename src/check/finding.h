#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zelk {

enum class Severity { kError, kWarning, kNote };

// A value that a finding names: the text as read, or a number (a line, a count), which JSON
// writes as a number.
struct FindingField {
  std::string name;
  std::string text;
  bool number = false;
};

// One thing the checker says about one line of a log.
struct Finding {
  std::string file;  // the file it is about when that is not the log (RORERO.CFG); else empty
  int32_t line = 0;  // 0 for a finding about the whole file
  Severity severity = Severity::kError;
  std::string code;     // a stable word for scripts: "not-a-band", "duplicate", ...
  std::string message;  // a sentence for the operator
  std::string quote;    // the line's text, when it helps; empty otherwise
  size_t caret = 0;     // where in `quote` the fault is, and how long it is (0: no caret)
  size_t caret_length = 0;
  std::vector<FindingField> fields;  // the values read, by name
};

// The totals that the checker reports at the end, each as the conversion computes them.
struct CheckSummary {
  int32_t qsos_stored = 0;
  int32_t lines_rejected = 0;
  int32_t warnings = 0;  // coordinate warnings, as the conversion counts them
  int32_t duplicates = 0;
  double band_changes = 0;
  double claimed_score = 0;
};

// Where findings go, in the order of their lines. A finding of line 0 is about the whole file
// and is shown also when only the summary is asked for.
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void Add(const Finding& finding) = 0;
  virtual void Summary(const CheckSummary& /*summary*/) {}
};

}  // namespace zelk

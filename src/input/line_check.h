#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "bytes/upper_case.h"
#include "contest/bands.h"
#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/layouts.h"
#include "input/line_verdict.h"
#include "input/tokens.h"
#include "input/value_memo.h"
#include "platform/ascii_case.h"
#include "tables/qso_table.h"

namespace zelk {

// UpperCaseToNul for the line check, which also maps the white space of the text up to the
// NUL as LineSpaceBits does, into `spaces`. Lines of 32 to 63 characters, as log lines mostly
// are, get the map from the same reads as the upper-casing (bytes::UpperCaseAndMapBlanks):
// where the line has no control character (none below a blank), as log lines mostly have none,
// its white space is its blanks.
inline size_t UpperCaseLine(char* data, size_t length, uint64_t* spaces) {
  if (length >= bytes::kBlankMapShortest && length <= bytes::kBlankMapLongest) {
    const bytes::BlankMap map = bytes::UpperCaseAndMapBlanks(data, length);
    if (!map.has_controls) {
      *spaces = map.blanks;
      return length;
    }
    // The first NUL, if any; then the full map of the white space up to it (upper-casing makes
    // no white space and takes none away).
    const void* nul = std::memchr(data, '\0', length);
    const size_t text =
        nul == nullptr ? length : static_cast<size_t>(static_cast<const char*>(nul) - data);
    *spaces = LineSpaceBits({data, text});
    return text;
  }
  const size_t text = UpperCaseToNul(data, length);
  *spaces = LineSpaceBits({data, text});
  return text;
}

// InBandWindow of `frequency`, which `memo` remembers for the frequency judged last: the lines
// of a log mostly repeat it.
inline bool InBandWindow(double frequency, ValueMemo& memo) {
  const auto bits = std::bit_cast<uint64_t>(frequency);
  if (bits != memo.judged_frequency_bits) {
    memo.judged_frequency_bits = bits;
    memo.judged_in_window = InBandWindow(frequency);
  }
  return memo.judged_in_window;
}

// Which of the values that the line check judges pass.
struct ValueChecks {
  bool in_band, sent, received, dated;
};

// Adds a fault to `verdict` for each check of `checks` that fails, in the order of the checks,
// with the token where the layout of `log_type` reads the value in `line`.
void AddValueFaults(std::string_view line, int log_type, ValueChecks checks, LineVerdict& verdict);

// The line check of a reader of many lines, which judges one line after another as the
// conversion does. It keeps the verdict of the line judged last and a memo of the dates and
// frequencies that the lines before gave (for speed only: a fresh check judges every line
// alike).
class LineCheck {
 public:
  // Judges `line` in the layout of `log_type`: upper-cases it in place (a NUL byte ends it),
  // parses it and checks its values: the frequency lies in a band window, the sent serial
  // (where the layout has one) and the received serial are above 0, the date has a day, month
  // and year above 0. Fills the target as far as the layout reads. Returns the verdict, which
  // stays until the next line: its faults come in the order of the line's fields, and its views
  // point into `line`. Inline, as a reader calls it once a line.
  [[gnu::always_inline]] inline const LineVerdict& Judge(std::span<char> line, int log_type,
                                                         const LayoutTarget& target);

  const LineVerdict& verdict() const { return verdict_; }

 private:
  LineVerdict verdict_;
  ValueMemo memo_;
};

// LineCheck::Judge of one line with a fresh check.
LineVerdict JudgeLine(std::string& line, int log_type, const LayoutTarget& target);

inline const LineVerdict& LineCheck::Judge(std::span<char> line, int log_type,
                                           const LayoutTarget& target) {
  LineVerdict& verdict = verdict_;
  verdict.Reset(log_type);
  // A NUL byte ends the line.
  uint64_t spaces;
  const std::string_view text(line.data(), UpperCaseLine(line.data(), line.size(), &spaces));
  if (!IsLogType(log_type)) {
    verdict.Add({LineFault::kUnknownLogType, {}, text, log_type, 0});
    return verdict;
  }
  ParseLayout(log_type, text, spaces, target, verdict, memo_);
  if (verdict.Has(LineFault::kComment) || verdict.Has(LineFault::kMissingField)) return verdict;

  const QsoRecord& qso = target.qso;
  const DateFields& date = target.date_time.date;
  const bool in_band = InBandWindow(qso.Freq, memo_);
  const bool sent = !LayoutHasSentSerial(log_type) || qso.my1 > 0;
  const bool received = qso.ur1 > 0;
  const bool dated =
      (date.day > 0 && date.month > 0 && date.year > 0) || verdict.Has(LineFault::kBadDate);
  if (!(in_band && sent && received && dated)) {
    AddValueFaults(text, log_type, {in_band, sent, received, dated}, verdict);
  }
  // In token order, problems of one token in the order found: an insertion sort, which keeps
  // that order and needs no buffer for the few problems a line can have.
  size_t kept = static_cast<size_t>(std::min(verdict.count, int32_t{LineVerdict::kMaxProblems}));
  for (size_t i = 1; i < kept; ++i) {
    LineProblem problem = verdict.problems[i];
    size_t j = i;
    for (; j > 0 && problem.token_number < verdict.problems[j - 1].token_number; --j) {
      verdict.problems[j] = verdict.problems[j - 1];
    }
    verdict.problems[j] = problem;
  }
  return verdict;
}

}  // namespace zelk

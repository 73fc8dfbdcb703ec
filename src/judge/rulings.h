#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "judge/submission.h"

namespace zelk {

// A committee's ruling on one QSO: every QSO of log `call` at `minute` (as logged) with
// `called` is accepted (class ok, credited from the judged positions) or rejected (its class
// stays, with no credit and no penalty, and the reason is shown).
struct QsoRuling {
  int32_t line = 0;  // its line in the rulings file
  std::string call;
  int64_t minute = 0;  // minutes since 2000-01-01 00:00
  std::string called;
  bool accept = false;
  std::string reason;  // reject only
};

// The committee's rulings, calls upper-cased. Each kind of ruling remembers the line that gave
// it, for the reports and for error messages.
struct Rulings {
  std::string file;
  std::map<std::string, int32_t> checklog;  // call -> line
  std::map<std::string, int32_t> exclude;
  std::map<std::string, int32_t> special;  // calls that stand for ZELK
  std::map<std::string, std::pair<Position, int32_t>> position;
  std::map<std::string, std::pair<int32_t, int32_t>> offset;  // call -> minutes, line
  std::vector<QsoRuling> qsos;
};

// Reads the rulings file `text` (named `file` in messages): one ruling a line, `#` starts a
// comment, blank lines are passed over, calls in any case:
//   checklog CALL | exclude CALL | special CALL | position CALL 47N19E |
//   offset CALL MINUTES | accept CALL yyyy-mm-dd hh:mm CALLED |
//   reject CALL yyyy-mm-dd hh:mm CALLED REASON...
// A line that is none of these, or that contradicts an earlier line (two positions or offsets
// of one call, accept and reject of one QSO), adds "FILE:LINE: error: ..." to `errors`.
// Returns true when there was none.
bool ReadRulings(const std::string& file, std::string_view text, Rulings& rulings,
                 std::vector<std::string>& errors);

// Adds "FILE:LINE: error: ..." to `errors` for every ruling that names nothing in `logs` (a
// call that neither sent a log nor is named by one; a QSO ruling that matches no QSO).
// Returns true when there was none.
bool CheckRulingsAgainstLogs(const Rulings& rulings, const std::vector<Submission>& logs,
                             std::vector<std::string>& errors);

}  // namespace zelk

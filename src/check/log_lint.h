#pragma once

#include <deque>

#include "check/finding.h"
#include "contest/settings.h"

namespace zelk {

// Reads the log that `settings` name by itself, judging each line as zelk's line check does,
// and returns in line order the warnings about values of the stored lines that zelk takes but
// that look wrong (LintLine, with the median date of the log's QSOs). When the log type rejects
// most lines and another log type takes clearly more, a finding about the whole file that
// names it comes first. Empty when the log cannot be opened.
std::deque<Finding> LintLog(const RunSettings& settings);

}  // namespace zelk

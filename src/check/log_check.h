#pragma once

#include <string>

#include "check/finding.h"
#include "contest/settings.h"
#include "input/coordinates.h"
#include "scoring/scored_log.h"

namespace zelk {

enum class CheckOutcome { kChecked, kEngineSetUp, kLogMissing };

// Reads and scores the log that `settings` name exactly as the conversion does, and tells
// `sink` every finding in line order: each rejected line with the reason for each fault (a
// comment as a note), each coordinate warning, each value that zelk takes but that looks
// wrong (LintLog, which reads the log once more by itself), each duplicate with the line of
// its first QSO, each band change; a finding about the whole log first; then the summary.
// `coordinates` is the parser that read the own position. Writes no file. Says nothing of the
// settings themselves (CheckSettings does).
CheckOutcome CheckLog(const RunSettings& settings, CoordinateParser& coordinates, FindingSink& sink,
                      CheckSummary& summary);

}  // namespace zelk

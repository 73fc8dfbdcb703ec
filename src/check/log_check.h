#pragma once

#include <string>

#include "check/finding.h"
#include "contest/settings.h"
#include "input/coordinates.h"
#include "scoring/scored_log.h"

namespace zelk {

enum class CheckOutcome { kChecked, kEngineSetUp, kLogMissing };

// Reads and scores the log that `settings` name exactly as the conversion does, and tells
// `sink` every finding in line order: each rejected line with the reason for each fault, each
// coordinate warning, each duplicate with the line of its first QSO, each band change; then
// the summary. `coordinates` is the parser that read the own position. Writes no file.
CheckOutcome CheckLog(const RunSettings& settings, CoordinateParser& coordinates, FindingSink& sink,
                      CheckSummary& summary);

}  // namespace zelk

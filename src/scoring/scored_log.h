#pragma once

#include "contest/settings.h"
#include "input/coordinates.h"
#include "input/date_time.h"
#include "input/log_reader.h"
#include "scoring/band_totals.h"
#include "scoring/scoring_pass.h"
#include "tables/engine.h"
#include "tables/work_tables.h"

namespace zelk {

// A log read and scored as the conversion does it before it writes anything: the tables
// with every stored and scored QSO, the counters, the band totals and the claimed score.
struct ScoredLog {
  Engine engine;
  WorkTables tables;
  DateTimeState date_time;
  LogState log;
  BandTotals totals;  // as the scoring pass left them
  double final_score = 0;
  double band_changes = 0;
};

enum class ScoreOutcome { kScored, kEngineSetUp, kLogMissing };

// Sets up the work tables, reads the log that `settings` name (each line reported to
// `reporter`) and scores it (each QSO told to `observer`, when given). `coordinates` is the
// parser that read the own position, whose scan fields the log's lines go on from.
ScoreOutcome ReadAndScoreLog(const RunSettings& settings, CoordinateParser& coordinates,
                             LogReporter& reporter, ScoringObserver* observer, ScoredLog& scored);

}  // namespace zelk

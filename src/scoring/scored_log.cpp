#include "scoring/scored_log.h"

#include "scoring/final_score.h"

namespace zelk {

ScoreOutcome ReadAndScoreLog(const RunSettings& settings, CoordinateParser& coordinates,
                             LogReporter& reporter, ScoringObserver* observer, ScoredLog& scored) {
  if (!SetUpWorkTables(scored.engine, scored.tables).ok()) return ScoreOutcome::kEngineSetUp;
  LogReaderContext context{settings,         scored.engine, scored.tables.database,
                           scored.date_time, coordinates,   scored.log,
                           reporter};
  if (ReadLog(context) == LogOutcome::kMissing) return ScoreOutcome::kLogMissing;
  RunScoringPass(scored.engine, scored.tables, settings, scored.date_time, scored.totals, observer);
  BandTotals completed = scored.totals;
  CompleteTotals(completed);
  scored.final_score = FinalScore(completed, settings.own_latitude);
  scored.band_changes = SumBandChanges(scored.engine, scored.tables.jumps);
  return ScoreOutcome::kScored;
}

}  // namespace zelk

#pragma once

#include "contest/settings.h"
#include "input/date_time.h"
#include "scoring/band_totals.h"
#include "tables/qso_table.h"
#include "tables/work_tables.h"

namespace zelk {

// Hears what the scoring pass decides for each QSO.
class ScoringObserver {
 public:
  virtual ~ScoringObserver() = default;
  // `qso` has been scored: its point and remark are set. `band` is its band index (1 to 6, or
  // the one before when its frequency lies in no range; 0 before any). `hour` is the clock
  // hour that the duplicate check used, or -1 for a QSO with invalid coordinates.
  virtual void QsoScored(const QsoRecord& qso, int band, double hour) = 0;
  // The frequency changed from `from` to that of `qso`: one more band change.
  virtual void BandChange(const QsoRecord& qso, double from) = 0;
};

// Scores every `database` record in key order: its band, its remark (2 for coordinates beyond
// 90 or 180 degrees, 1 for a call already met in the same clock hour, else 0) and its points,
// which it writes back; the band totals of the valid QSOs; the frequency changes in `jumps`.
// Each QSO with valid coordinates is split into `date_time`, so the last one's date stays.
// `observer`, when given, hears of every QSO and every band change.
void RunScoringPass(Engine& engine, WorkTables& tables, const RunSettings& settings,
                    DateTimeState& date_time, BandTotals& totals,
                    ScoringObserver* observer = nullptr);

}  // namespace zelk

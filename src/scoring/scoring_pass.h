#pragma once

#include "input/date_time.h"
#include "contest/settings.h"
#include "scoring/band_totals.h"
#include "tables/work_tables.h"

namespace zelk {

// Scores every `database` record in key order: its band, its remark (2 for coordinates beyond
// 90 or 180 degrees, 1 for a call already met in the same clock hour, else 0) and its points,
// which it writes back; the band totals of the valid QSOs; the frequency changes in `jumps`.
// Each QSO with valid coordinates is split into `date_time`, so the last one's date stays.
void RunScoringPass(Engine& engine, WorkTables& tables, const RunSettings& settings,
                    DateTimeState& date_time, BandTotals& totals);

}  // namespace zelk

#pragma once

#include "contest/settings.h"
#include "input/date_time.h"
#include "platform/text_output.h"
#include "scoring/band_totals.h"
#include "tables/work_tables.h"

namespace zelk {

// Writes the summary sheet: title, own call and exchange, the band table, the final score
// (x1.1 beyond latitude 66), the band changes summed from `jumps`, the declaration and line
// "Date:" with the date fields as the last split left them. Completes `totals`: the Total
// column of every row and the row kTotal; after it, totals[kTotal][0] is the final score.
void WriteSummarySheet(TextOutput& out, const RunSettings& settings, const DateFields& date,
                       BandTotals& totals, Engine& engine, const WorkTable& jumps);

}  // namespace zelk

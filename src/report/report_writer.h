#pragma once

#include <cstdint>
#include <cstdio>

#include "contest/settings.h"
#include "input/date_time.h"
#include "scoring/band_totals.h"
#include "tables/work_tables.h"

namespace zelk {

// The line that ends the submission file and the console output.
inline constexpr char kSignatureLine[] = "ZELK log maker v1.1\n";

// What the report writer keeps for the run.
struct ReportState {
  int32_t listing_changes = 0;  // the listing's band-change counter
};

enum class ReportOutcome {
  kWritten,       // the whole submission file has its name
  kExists,        // an entry of that name was there before or appeared meanwhile
  kCannotCreate,  // no file could take the name (empty, a folder's, too long), or its folder
                  // is missing or refuses a new file
  kCannotWrite,   // a write, the close or the naming failed
};

// Writes the submission file named by `settings.output_file`: the summary sheet, the QSO
// listing and the trailer, built where no one sees it and named only when whole, never over an
// existing entry (names matched as MS-DOS does). Every outcome but kWritten prints one message
// on `console` and leaves no file, also when an exception ends the writing.
ReportOutcome WriteReport(const RunSettings& settings, DateTimeState& date_time, BandTotals& totals,
                          Engine& engine, WorkTables& tables, ReportState& report,
                          std::FILE* console);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <cstdio>

#include "input/date_time.h"
#include "report/output_file.h"
#include "contest/settings.h"
#include "scoring/band_totals.h"
#include "tables/work_tables.h"

namespace zelk {

// The output file and what close-down needs of it.
struct ReportState {
  int16_t output_open = 0;  // 1 once the output file has been created
  OutputFile file;
  int32_t listing_changes = 0;
};

enum class ReportOutcome { kWritten, kExists, kCannotCreate };

// Creates the output file, never over an existing entry (names matched as MS-DOS does), and
// writes the summary sheet and the QSO listing into it. The file stays open for close-down.
// When it exists already or cannot be created, prints one message and writes nothing.
ReportOutcome WriteReport(const RunSettings& settings, DateTimeState& date_time, BandTotals& totals,
                          Engine& engine, WorkTables& tables, ReportState& report,
                          std::FILE* console);

}  // namespace zelk

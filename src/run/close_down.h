#pragma once

#include <cstdio>

#include "input/log_reader.h"
#include "platform/system_clock.h"
#include "report/report_writer.h"
#include "tables/work_tables.h"

namespace zelk {

// The text that ends the output file and the console output.
inline constexpr char kSignatureLine[] = "ZELK log maker v1.1\n";

// Ends a run, whichever phases ran: appends the trailer to an open output file and closes it,
// detaches the open tables in order, prints the skipped lines, the warnings and the elapsed
// time since `start` (minutes and seconds; midnight-safe), and shuts the engine down. It
// deletes no file: the engine keeps its tables in memory.
void CloseDown(ReportState& report, Engine& engine, WorkTables& tables, const LogState& log,
               const DosMoment& start, ClockFunction clock, std::FILE* console);

}  // namespace zelk

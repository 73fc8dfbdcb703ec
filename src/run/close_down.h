#pragma once

#include <cstdio>

#include "input/log_reader.h"
#include "platform/system_clock.h"
#include "report/report_writer.h"
#include "tables/work_tables.h"

namespace zelk {

// Ends a run, whichever phases ran: detaches the open tables in order, prints the skipped
// lines, the warnings, the elapsed time since `start` (minutes and seconds; midnight-safe) and
// the signature line, and shuts the engine down. It deletes no file: the engine keeps its
// tables in memory, and the report writer leaves no file behind unless it is whole.
void CloseDown(Engine& engine, WorkTables& tables, const LogState& log, const DosMoment& start,
               ClockFunction clock, std::FILE* console);

}  // namespace zelk

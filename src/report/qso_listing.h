#pragma once

#include <cstdint>

#include "input/date_time.h"
#include "platform/text_output.h"
#include "tables/work_tables.h"

namespace zelk {

// Writes the listing header and one line per `database` record in key order, with its date,
// time, frequency, call, serials, position, points and remark; a QSO whose frequency differs
// from the one before shows the running change number (`band_changes`) instead of its remark.
// Each record's time is split into `date_time`.
void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes);

}  // namespace zelk

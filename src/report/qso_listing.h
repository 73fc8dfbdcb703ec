#pragma once

#include <cstdint>
#include <span>

#include "input/date_time.h"
#include "platform/text_output.h"
#include "report/listing_row.h"
#include "tables/work_tables.h"

namespace zelk {

// Writes the listing header and one line per `database` record in key order, the line of the
// record's ListingRow (ListingRowMaker, counting `band_changes` up), as ListingRowText writes
// it. Leaves `date_time` as the split of the last record's time; unchanged when there is none.
void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes);

// Writes the lines of `rows` in their order, each with its line end, as WriteQsoListing
// writes a line: the fast twin of ListingRowText, for any rows.
void WriteListingLines(TextOutput& out, std::span<const ListingRow> rows);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/listing_row.h"
#include "support/qso_tables.h"

namespace zelk::testing {

// The QSOs of `database` in key order.
std::vector<QsoRecord> StoredQsos(Engine& engine, const WorkTable& database);

// The listing rows of `qsos`, in their order, worked out plainly for the tests: each time split
// on its own (SplitTimeValue without a cache), and a QSO whose frequency differs from the one
// before (a QSO with Nr 1 starting afresh) counting `band_changes` up, which stops at its largest
// value, and showing it; each row keeps the count up to it. The rows view the calls of `qsos`.
std::vector<ListingRow> ReferenceRows(const std::vector<QsoRecord>& qsos, int32_t band_changes);

// Every value of `row`, the numbers by their bits too: two dumps are equal only for rows that no
// writer can tell apart.
std::string DumpRow(const ListingRow& row);

}  // namespace zelk::testing

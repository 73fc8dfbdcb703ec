#pragma once

#include <array>
#include <cstdint>

#include "tables/engine.h"

namespace zelk {

// Field numbers of the three work tables.
namespace database_field {
inline constexpr int kNr = 1, kTime = 2, kFreq = 3, kCall = 4, kMy1 = 5, kUr1 = 6, kUr2 = 7,
                     kUr3 = 8, kPoint = 9, kRemark = 10;
}
namespace doubles_field {
inline constexpr int kCall = 1, kTour = 2;
}
namespace jumps_field {
inline constexpr int kFrom = 1, kTo = 2, kQSOnumb = 3;
}

// Buffer size for reading a text field: the widest field holds 20 characters.
inline constexpr int kTextBufferSize = 25;

// One open work table: its handles, and the flag that close-down tests.
struct WorkTable {
  TableHandle table = 0;
  RecordHandle record = 0;
  int16_t open = 0;
};

// The work tables of one run, in set-up order.
struct WorkTables {
  WorkTable database;
  WorkTable doubles;
  WorkTable jumps;

  std::array<WorkTable*, 3> InOrder() { return {&database, &doubles, &jumps}; }
};

// The step of the set-up that failed.
enum class SetUpStep { kNone, kSetDefaults, kInit, kCreateMode, kCreateTable };

struct SetUpResult {
  PXResult result = kPxSuccess;  // nonzero when a step failed
  SetUpStep failed = SetUpStep::kNone;
  int table_number = 0;  // kCreateTable: 1 database, 2 doubles, 3 jumps

  bool ok() const { return result == kPxSuccess; }
};

// Starts the engine and creates, keys and opens `database`, `doubles` and `jumps`. Returns a
// result of 0 when all are open; otherwise the step that failed and its nonzero result: 1 for
// the defaults or the start, 2 for the create mode, the sum of the four steps' results for a
// table. A table whose steps failed is not flagged open, and later tables are not touched.
SetUpResult SetUpWorkTables(Engine& engine, WorkTables& tables);

}  // namespace zelk

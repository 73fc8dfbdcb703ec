#include "tables/work_tables.h"

namespace zelk {

namespace {

struct TableDefinition {
  const char* name;
  int field_count;
  const char* const* field_names;
  const char* const* field_types;
  int key_count;
  const int16_t* key_fields;
};

constexpr const char* kDatabaseNames[] = {"Nr",  "Time", "Freq", "Call",  "my1",
                                          "ur1", "ur2",  "ur3",  "point", "remark"};
constexpr const char* kDatabaseTypes[] = {"N", "N", "N", "A20", "N", "N", "N", "N", "N", "N"};
constexpr int16_t kDatabaseKey[] = {1, 2, 3, 4};
constexpr const char* kDoublesNames[] = {"Call", "tour"};
constexpr const char* kDoublesTypes[] = {"A20", "N"};
constexpr int16_t kDoublesKey[] = {1, 2};
constexpr const char* kJumpsNames[] = {"from", "to", "QSOnumb"};
constexpr const char* kJumpsTypes[] = {"N", "N", "N"};
constexpr int16_t kJumpsKey[] = {1, 2};

constexpr TableDefinition kDefinitions[] = {
    {"database", 10, kDatabaseNames, kDatabaseTypes, 4, kDatabaseKey},
    {"doubles", 2, kDoublesNames, kDoublesTypes, 2, kDoublesKey},
    {"jumps", 3, kJumpsNames, kJumpsTypes, 2, kJumpsKey},
};

}  // namespace

SetUpResult SetUpWorkTables(Engine& engine, WorkTables& tables) {
  if (engine.PXSetDefaults(128, 32, 32, 64, 32, 0) != kPxSuccess) {
    return {1, SetUpStep::kSetDefaults, 0};
  }
  if (engine.PXInit() != kPxSuccess) return {1, SetUpStep::kInit, 0};
  if (engine.PXTblCreateMode(1) != kPxSuccess) return {2, SetUpStep::kCreateMode, 0};
  auto work_tables = tables.InOrder();
  for (int number = 1; number <= 3; ++number) {
    const TableDefinition& def = kDefinitions[number - 1];
    WorkTable& table = *work_tables[number - 1];
    // All four steps run; their results are added up, in 32 bits so that no sum wraps to 0.
    int32_t sum = engine.PXTblCreate(def.name, def.field_count, def.field_names, def.field_types);
    sum += engine.PXKeyDefine(def.name, def.key_count, def.key_fields, 0);
    sum += engine.PXTblAttach(def.name, &table.table, 0, 0);
    sum += engine.PXBufAttach(table.table, &table.record);
    if (sum != 0) {
      PXResult result = sum > 0 && sum <= INT16_MAX ? static_cast<PXResult>(sum) : INT16_MAX;
      return {result, SetUpStep::kCreateTable, number};
    }
    table.open = 1;
  }
  return {};
}

}  // namespace zelk

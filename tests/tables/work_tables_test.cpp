#include "tables/work_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zelk {
namespace {

TEST(WorkTablesTest, OpensAllThreeTablesWithTheirFields) {
  Engine engine;
  WorkTables tables;
  ASSERT_TRUE(SetUpWorkTables(engine, tables).ok());
  for (WorkTable* table : tables.InOrder()) EXPECT_EQ(table->open, 1);

  // The field numbers and types that the other phases rely on.
  const WorkTable& database = tables.database;
  EXPECT_EQ(engine.PXFldSetText(database.record, database_field::kCall, "X1AA"), kPxSuccess);
  for (int field : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    EXPECT_EQ(engine.PXFldSetNum(database.record, field, field), kPxSuccess) << field;
  }
  EXPECT_NE(engine.PXFldSetNum(database.record, 11, 0), kPxSuccess);
  EXPECT_EQ(engine.PXFldSetText(tables.doubles.record, doubles_field::kCall, "X1AA"), kPxSuccess);
  EXPECT_EQ(engine.PXFldSetNum(tables.doubles.record, doubles_field::kTour, 10), kPxSuccess);
  EXPECT_NE(engine.PXFldSetNum(tables.doubles.record, 3, 0), kPxSuccess);
  EXPECT_EQ(engine.PXFldSetNum(tables.jumps.record, jumps_field::kQSOnumb, 1), kPxSuccess);
  EXPECT_NE(engine.PXFldSetNum(tables.jumps.record, 4, 0), kPxSuccess);

  // Keys: database on its first four fields, doubles on both, jumps on `from` and `to`.
  auto store = [&](const WorkTable& table) { return engine.PXRecStore(table.table, table.record); };
  EXPECT_EQ(store(database), kPxSuccess);
  engine.PXFldSetNum(database.record, database_field::kMy1, 99);
  EXPECT_EQ(store(database), kPxKeyViolation);
  engine.PXFldSetText(database.record, database_field::kCall, "X1AB");
  EXPECT_EQ(store(database), kPxSuccess);
  EXPECT_EQ(store(tables.doubles), kPxSuccess);
  engine.PXFldSetNum(tables.doubles.record, doubles_field::kTour, 11);
  EXPECT_EQ(store(tables.doubles), kPxSuccess);
  engine.PXFldSetNum(tables.jumps.record, jumps_field::kFrom, 14);
  engine.PXFldSetNum(tables.jumps.record, jumps_field::kTo, 7);
  EXPECT_EQ(store(tables.jumps), kPxSuccess);
  engine.PXFldSetNum(tables.jumps.record, jumps_field::kQSOnumb, 2);
  EXPECT_EQ(store(tables.jumps), kPxKeyViolation);
}

TEST(WorkTablesTest, EachFailureNamesItsStep) {
  using S = SetUpStep;
  struct Case {
    const char* operation;
    const char* table;
    SetUpStep step;
    int table_number;
    int result;             // 0: any nonzero result
    std::vector<int> open;  // flags of database, doubles, jumps
    std::vector<const char*> never_created;
  } cases[] = {
      {"PXSetDefaults", "", S::kSetDefaults, 0, 1, {0, 0, 0}, {}},
      {"PXInit", "", S::kInit, 0, 1, {0, 0, 0}, {}},
      {"PXTblCreateMode", "", S::kCreateMode, 0, 2, {0, 0, 0}, {}},
      {"PXTblCreate", "database", S::kCreateTable, 1, 0, {0, 0, 0}, {"doubles", "jumps"}},
      {"PXTblCreate", "doubles", S::kCreateTable, 2, 0, {1, 0, 0}, {"jumps"}},
      {"PXKeyDefine", "doubles", S::kCreateTable, 2, 0, {1, 0, 0}, {"jumps"}},
      {"PXTblAttach", "doubles", S::kCreateTable, 2, 0, {1, 0, 0}, {"jumps"}},
      {"PXBufAttach", "doubles", S::kCreateTable, 2, 0, {1, 0, 0}, {"jumps"}},
      {"PXBufAttach", "jumps", S::kCreateTable, 3, 0, {1, 1, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.table);
    Engine engine;
    WorkTables tables;
    engine.FailForTests(c.operation, c.table);

    SetUpResult result = SetUpWorkTables(engine, tables);

    if (c.result != 0) {
      EXPECT_EQ(result.result, c.result);
    } else {
      EXPECT_GT(result.result, 0);
    }
    EXPECT_EQ(result.failed, c.step);
    EXPECT_EQ(result.table_number, c.table_number);
    EXPECT_EQ(std::vector<int>({tables.database.open, tables.doubles.open, tables.jumps.open}),
              c.open);
    for (const char* name : c.never_created) {
      TableHandle handle = 0;
      EXPECT_EQ(engine.PXTblAttach(name, &handle, 0, 0), kPxNoSuchTable) << name;
    }
  }
}

}  // namespace
}  // namespace zelk

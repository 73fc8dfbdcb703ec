#include "tables/work_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zelk {
namespace {

// Everything written to `file` so far.
std::string Contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// A console that keeps what is written to it.
class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* file() const { return file_; }

 private:
  std::FILE* file_ = std::tmpfile();
};

TEST(WorkTablesTest, OpensAllThreeTablesWithTheirFields) {
  Engine engine;
  WorkTables tables;
  Console console;
  ASSERT_NE(console.file(), nullptr);
  ASSERT_EQ(SetUpWorkTables(engine, tables, console.file()), 0);
  EXPECT_EQ(Contents(console.file()), "");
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

TEST(WorkTablesTest, EachFailureGivesOneMessage) {
  struct Case {
    const char* operation;
    const char* table;
    const char* message;
    int result;             // 0: any nonzero result
    std::vector<int> open;  // flags of database, doubles, jumps
    std::vector<const char*> never_created;
  } cases[] = {
      {"PXSetDefaults", "", "PXSetDefaults() error\n", 1, {0, 0, 0}, {}},
      {"PXInit", "", "PXInit() error\n", 1, {0, 0, 0}, {}},
      {"PXTblCreateMode", "", "PXTblCreateMode() error\n", 2, {0, 0, 0}, {}},
      {"PXTblCreate", "database", "PXTblCreate 1 error\n", 0, {0, 0, 0}, {"doubles", "jumps"}},
      {"PXTblCreate", "doubles", "PXTblCreate 2 error\n", 0, {1, 0, 0}, {"jumps"}},
      {"PXKeyDefine", "doubles", "PXTblCreate 2 error\n", 0, {1, 0, 0}, {"jumps"}},
      {"PXTblAttach", "doubles", "PXTblCreate 2 error\n", 0, {1, 0, 0}, {"jumps"}},
      {"PXBufAttach", "doubles", "PXTblCreate 2 error\n", 0, {1, 0, 0}, {"jumps"}},
      {"PXBufAttach", "jumps", "PXTblCreate 3 error\n", 0, {1, 1, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.table);
    Engine engine;
    WorkTables tables;
    Console console;
    ASSERT_NE(console.file(), nullptr);
    engine.FailForTests(c.operation, c.table);

    PXResult result = SetUpWorkTables(engine, tables, console.file());

    if (c.result != 0) {
      EXPECT_EQ(result, c.result);
    } else {
      EXPECT_GT(result, 0);
    }
    EXPECT_EQ(Contents(console.file()), c.message);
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

#include "tables/table_cursor.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/test_tables.h"
#include "tables/engine.h"

namespace zelk {
namespace {

using OneTableCursorTest = testing::OneTableTest;

// A cursor takes the steps that PXTblToFirst and PXTblToNext take: the same records in the same
// order, each read as PXRecFetch reads it, and past the last record the cursor stays on it. It
// fills no buffer.
TEST_F(OneTableCursorTest, StepsAsTheTableOperations) {
  TableCursor cursor;
  ASSERT_EQ(engine_.PXCursorAccess(table_, &cursor), kPxSuccess);
  Fill(9, "Z", 9, 9);
  EXPECT_FALSE(cursor.First()) << "an empty table";
  EXPECT_EQ(Buffer(), "9 Z 9 9");

  Store(3, "C", 0, 30);
  Store(1, "A", 0, 10);
  Store(2, "B", 0, 20);
  Store(2, "AB", 0, 25);
  Fill(9, "Z", 9, 9);
  // The cursor's record, as Buffer() shows a buffer.
  const auto read = [&] {
    char text[100];
    std::snprintf(text, sizeof text, "%g %s %g %g", cursor.GetNum(1),
                  std::string(cursor.GetText(2)).c_str(), cursor.GetNum(3), cursor.GetNum(4));
    return std::string(text);
  };
  std::string walked;
  for (bool more = cursor.First(); more; more = cursor.Next()) {
    walked += (walked.empty() ? "" : "|") + read();
  }
  EXPECT_EQ(walked, "1 A 0 10|2 AB 0 25|2 B 0 20|3 C 0 30");
  EXPECT_EQ(Buffer(), "9 Z 9 9") << "the buffer stays";
  EXPECT_EQ(engine_.PXTblToNext(table_), kPxNoCurrentRecord) << "the cursor stays on the last";
  ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "3 C 0 30");
  int steps = 0;
  for (bool more = cursor.First(); more; more = cursor.Next(), ++steps) {
    ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
    EXPECT_EQ(read(), Buffer()) << "the table's current record is the cursor's";
  }
  EXPECT_EQ(steps, 4);

  EXPECT_EQ(engine_.PXCursorAccess(table_ + 1, &cursor), kPxInvalidHandle);
  EXPECT_EQ(engine_.PXCursorAccess(0, &cursor), kPxInvalidHandle);
  EXPECT_EQ(engine_.PXCursorAccess(table_, nullptr), kPxInvalidArgument);
}

// A cursor reads from each record what PXRecFetch and the field operations read: numbers kept as
// floats or widened, texts standing in their slots or pooled. It fills no buffer and leaves the
// table's cursor on the last record.
TEST(TableCursorTest, ReadsWhatAFetchReads) {
  Engine engine;
  const testing::TestTable t = testing::SetUpTestTable(engine, "t", {"N", "A12", "N", "N"}, 1);
  const TableHandle table = t.table;
  const RecordHandle record = t.record;
  TableCursor walk;
  ASSERT_EQ(engine.PXCursorAccess(table, &walk), kPxSuccess);
  EXPECT_FALSE(walk.First()) << "an empty table";

  const auto fetched = [&] {
    return testing::FetchEveryRecord(engine, table, record, "%a %s %a %a");
  };
  const auto read = [&] {
    std::vector<std::string> out;
    for (bool more = walk.First(); more; more = walk.Next()) {
      double ab[2] = {};
      walk.GetNums(3, ab);
      EXPECT_EQ(ab[0], walk.GetNum(3));
      EXPECT_EQ(ab[1], walk.GetNum(4));
      char text[200];
      std::snprintf(text, sizeof text, "%a %s %a %a", walk.GetNum(1),
                    std::string(walk.GetText(2)).c_str(), ab[0], ab[1]);
      out.emplace_back(text);
    }
    return out;
  };
  struct Row {
    double key;
    const char* call;
    double a, b;
  };
  // Short and pooled calls, a call stored twice, numbers that are floats and then some that
  // are not, which widen their fields.
  const Row kRows[] = {{3, "DL1ABC", 1.5, -2},        {1, "VERYLONGCALL", 14025, 0},
                       {2, "", -0.0, 0x1p100},        {5, "VERYLONGCALL", 7, 8},
                       {4, "K1ABCDEFGH", 0.1, 1e300}, {0.3, "W1AW", -1e-310, 3}};
  for (const Row& row : kRows) {
    engine.PXFldSetNum(record, 1, row.key);
    engine.PXFldSetText(record, 2, row.call);
    engine.PXFldSetNum(record, 3, row.a);
    engine.PXFldSetNum(record, 4, row.b);
    ASSERT_EQ(engine.PXRecStore(table, record), kPxSuccess);
    ASSERT_EQ(read(), fetched()) << "after storing key " << row.key;
  }
  // The buffer is left as it was, and the cursor on the last record.
  engine.PXFldSetNum(record, 4, 42);
  ASSERT_EQ(engine.PXTblToFirst(table), kPxSuccess);
  EXPECT_TRUE(walk.First());
  while (walk.Next()) {
  }
  double b = 0, key = 0;
  engine.PXFldGetNum(record, 4, &b);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(engine.PXTblToNext(table), kPxNoCurrentRecord);
  ASSERT_EQ(engine.PXRecFetch(table, record), kPxSuccess);
  engine.PXFldGetNum(record, 1, &key);
  EXPECT_EQ(key, 5);
}

// A cursor that sets numbers after the key leaves a table as a walk that fetches every record,
// sets the same numbers and rewrites it: also where a value is no float and its field widens in
// the middle of the walk, which goes on from the same record. What it reads ahead is what a fetch
// ahead reads.
TEST(TableCursorTest, RewritesAsAFetchAndRewriteDo) {
  Engine engine;
  const testing::TestTable w = testing::SetUpTestTable(engine, "w", {"N", "A12", "N", "N"}, 1);
  const testing::TestTable f = testing::SetUpTestTable(engine, "f", {"N", "A12", "N", "N"}, 1);
  const TableHandle walked = w.table, fetched = f.table;
  const RecordHandle walked_record = w.record, fetched_record = f.record;
  TableCursor walk;
  ASSERT_EQ(engine.PXCursorAccess(walked, &walk), kPxSuccess);
  EXPECT_FALSE(walk.First()) << "an empty table";

  const char* const kCalls[] = {"DL1ABC", "VERYLONGCALL", "", "W1AW", "K1ABCDEFGH"};
  // Stored out of key order, so that the walks go by the table's order of keys.
  for (int i = 0; i < 40; ++i) {
    const int key = i * 17 % 40 + 1;
    for (auto [table, record] : {std::pair{walked, walked_record}, {fetched, fetched_record}}) {
      engine.PXFldSetNum(record, 1, key);
      engine.PXFldSetText(record, 2, kCalls[key % 5]);
      engine.PXFldSetNum(record, 3, key * 0.5);
      engine.PXFldSetNum(record, 4, -key);
      ASSERT_EQ(engine.PXRecStore(table, record), kPxSuccess);
    }
  }
  // Rounds of new values: floats only (a NaN and the smallest subnormal among them), then values
  // that widen field 4 at the 10th record and field 3 at the 30th, then floats again in the
  // widened fields.
  const auto values = [](int round, int key) -> std::pair<double, double> {
    if (round == 0) {
      return {key == 7 ? 0x1p-149 : key * 2.0,
              key == 5 ? std::numeric_limits<double>::quiet_NaN() : -0.0};
    }
    if (round == 1) return {key == 30 ? 0.1 : key, key == 10 ? 1e300 : key * 0.25};
    return {key, 0x1p-149 * key};
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int visited = 0;
    for (bool more = walk.First(); more; more = walk.Next()) {
      const int key = static_cast<int>(walk.GetNum(1));
      // The record three ahead, as a fetch of it reads it.
      TableCursor ahead;
      ASSERT_EQ(walk.Ahead(3, &ahead), key <= 37);
      if (key <= 37) {
        ASSERT_EQ(engine.PXTblToFirst(fetched), kPxSuccess);
        for (int k = 1; k < key + 3; ++k) engine.PXTblToNext(fetched);
        ASSERT_EQ(engine.PXRecFetch(fetched, fetched_record), kPxSuccess);
        double ahead_key = 0, ahead_a = 0;
        char call[25] = "";
        engine.PXFldGetNum(fetched_record, 1, &ahead_key);
        engine.PXFldGetNum(fetched_record, 3, &ahead_a);
        engine.PXFldGetText(fetched_record, 2, sizeof call, call);
        EXPECT_EQ(ahead.GetNum(1), ahead_key);
        EXPECT_EQ(ahead.GetNum(3), ahead_a);
        EXPECT_EQ(ahead.GetText(2), call);
        EXPECT_EQ(ahead.TextIs(2, call), true);
      }
      const auto [a, b] = values(round, key);
      const double ab[] = {a, b};
      walk.SetNums(3, ab);
      EXPECT_EQ(walk.GetNum(3), a);
      EXPECT_EQ(std::bit_cast<uint64_t>(walk.GetNum(4)), std::bit_cast<uint64_t>(b));
      ++visited;
    }
    EXPECT_EQ(visited, 40);
    testing::ForEachFetched(engine, fetched, fetched_record, [&] {
      double key = 0;
      engine.PXFldGetNum(fetched_record, 1, &key);
      const auto [a, b] = values(round, static_cast<int>(key));
      engine.PXFldSetNum(fetched_record, 3, a);
      engine.PXFldSetNum(fetched_record, 4, b);
      ASSERT_EQ(engine.PXRecRewrite(fetched, fetched_record), kPxSuccess);
    });
    EXPECT_EQ(testing::FetchEveryRecord(engine, walked, walked_record, "%a %s %a %a"),
              testing::FetchEveryRecord(engine, fetched, fetched_record, "%a %s %a %a"));
  }
}

}  // namespace
}  // namespace zelk

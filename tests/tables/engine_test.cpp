#include "tables/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_tables.h"

namespace zelk {
namespace {

using EngineTest = testing::OneTableTest;

TEST_F(EngineTest, StoresOutOfOrderComeOutInKeyOrder) {
  EXPECT_EQ(Store(10, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(-2, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(9.5, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "b", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "\xE9", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "AB", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "A", 2), kPxSuccess);
  EXPECT_EQ(Store(1, "A", 1), kPxSuccess);
  EXPECT_EQ(Records(), "-2 B 0 0|1 A 1 0|1 A 2 0|1 AB 0 0|1 b 0 0|1 \xE9 0 0|9.5 B 0 0|10 B 0 0");
}

TEST_F(EngineTest, StoreOnTakenKeyGives97AndStoresNothing) {
  ASSERT_EQ(Store(1, "AB", 0, 10), kPxSuccess);
  ASSERT_EQ(Store(2, "AB", 0, 20), kPxSuccess);
  EXPECT_EQ(Store(1, "AB", 0, 30), kPxKeyViolation);
  EXPECT_EQ(Store(1, "AB  ", 0, 40), kPxKeyViolation) << "trailing blanks are not part of a key";
  EXPECT_EQ(Store(-0.0, "AB", 0, 50), kPxSuccess);
  EXPECT_EQ(Store(0, "AB", 0, 60), kPxKeyViolation) << "0 and -0 are one key";
  EXPECT_EQ(Records(), "-0 AB 0 50|1 AB 0 10|2 AB 0 20");
}

TEST_F(EngineTest, FetchFromEmptyTableFailsAndLeavesBuffer) {
  Fill(7, "X", 8, 9);
  engine_.PXTblToFirst(table_);
  EXPECT_NE(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "7 X 8 9");
}

TEST_F(EngineTest, TextIsCutToFieldWidthWithoutTrailingBlanks) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {
      {"ABCDEFG", "ABCDE"}, {"AB   ", "AB"}, {"ABCD X", "ABCD"}, {" A", " A"}, {"", ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine_.PXFldSetText(record_, 2, c.text), kPxSuccess);
    char text[25] = "junk";
    ASSERT_EQ(engine_.PXFldGetText(record_, 2, sizeof text, text), kPxSuccess);
    EXPECT_STREQ(text, c.stored) << '"' << c.text << '"';
  }
}

TEST_F(EngineTest, GetTextFillsAtMostBufferSize) {
  engine_.PXFldSetText(record_, 2, "ABCDE");
  struct Case {
    int size;
    const char* text;
  } cases[] = {{25, "ABCDE"}, {6, "ABCDE"}, {5, "ABCD"}, {3, "AB"}, {1, ""}};
  for (const Case& c : cases) {
    char text[30];
    std::fill(std::begin(text), std::end(text), '#');
    ASSERT_EQ(engine_.PXFldGetText(record_, 2, c.size, text), kPxSuccess);
    EXPECT_STREQ(text, c.text) << "size " << c.size;
    EXPECT_EQ(text[c.size], '#') << "wrote past the buffer of size " << c.size;
  }
}

TEST_F(EngineTest, KeyFindMatchesLeadingTwoKeyFields) {
  Store(2, "A", 0);
  Store(1, "A", 3);
  Store(1, "B", 0);
  Store(1, "A", 1);
  Store(0, "A", 5);

  Fill(1, "A", 99, 0);
  ASSERT_EQ(engine_.PXKeyFind(table_, record_, 2, 0), kPxSuccess);
  ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "1 A 1 0") << "the first match in key order";
  ASSERT_EQ(engine_.PXTblToNext(table_), kPxSuccess);
  ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "1 A 3 0") << "a walk goes on from the found record";

  Fill(1, "C", 0, 0);
  EXPECT_NE(engine_.PXKeyFind(table_, record_, 2, 0), kPxSuccess);
  ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "1 A 3 0") << "a miss leaves the current record";
}

TEST_F(EngineTest, RewriteDuringWalkKeepsPositionAndRefusesChangedKey) {
  Store(3, "C", 0, 30);
  Store(1, "A", 0, 10);
  Store(2, "B", 0, 20);

  int visited = 0;
  testing::ForEachFetched(engine_, table_, record_, [&] {
    ++visited;
    double num = 0, value = 0;
    engine_.PXFldGetNum(record_, 1, &num);
    engine_.PXFldGetNum(record_, 4, &value);
    engine_.PXFldSetNum(record_, 1, num + 10);
    EXPECT_NE(engine_.PXRecRewrite(table_, record_), kPxSuccess) << "key changed at " << num;
    engine_.PXFldSetNum(record_, 1, num);
    engine_.PXFldSetNum(record_, 4, value + 1);
    EXPECT_EQ(engine_.PXRecRewrite(table_, record_), kPxSuccess);
  });
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(Records(), "1 A 0 11|2 B 0 21|3 C 0 31");
}

// A rewrite of a buffer that holds the current record as fetched writes only the fields after
// the key; any other buffer is compared with the current record first, so that a buffer fetched
// from another record, or one whose key field was set, never lands on the current record.
TEST_F(EngineTest, RewriteOfFetchedRecordChecksTheKeyWheneverTheBufferMayDiffer) {
  struct Case {
    const char* what;
    void (*change)(Engine&, TableHandle, RecordHandle);
    PXResult result;
    const char* walk;
  } cases[] = {
      {"value only", [](Engine& e, TableHandle, RecordHandle r) { e.PXFldSetNum(r, 4, 7); },
       kPxSuccess, "1 A 0 10|2 B 0 7|3 C 0 30"},
      {"key field set to its own value",
       [](Engine& e, TableHandle, RecordHandle r) {
         e.PXFldSetNum(r, 1, 2);
         e.PXFldSetNum(r, 4, 7);
       },
       kPxSuccess, "1 A 0 10|2 B 0 7|3 C 0 30"},
      {"key text changed",
       [](Engine& e, TableHandle, RecordHandle r) { e.PXFldSetText(r, 2, "X"); }, kPxKeyChanged,
       "1 A 0 10|2 B 0 20|3 C 0 30"},
      {"cursor moved on after the fetch",
       [](Engine& e, TableHandle t, RecordHandle r) {
         e.PXFldSetNum(r, 4, 7);
         e.PXTblToNext(t);
       },
       kPxKeyChanged, "1 A 0 10|2 B 0 20|3 C 0 30"},
      {"buffer fetched from the next record, the cursor back on this one",
       [](Engine& e, TableHandle t, RecordHandle r) {
         e.PXTblToNext(t);
         e.PXRecFetch(t, r);
         e.PXTblToFirst(t);
         e.PXTblToNext(t);
         e.PXFldSetNum(r, 4, 7);
       },
       kPxKeyChanged, "1 A 0 10|2 B 0 20|3 C 0 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_ = Engine{};
    SetUp();  // a fresh engine and table
    Store(1, "A", 0, 10);
    Store(2, "B", 0, 20);
    Store(3, "C", 0, 30);
    engine_.PXTblToFirst(table_);
    engine_.PXTblToNext(table_);
    ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
    c.change(engine_, table_, record_);
    EXPECT_EQ(engine_.PXRecRewrite(table_, record_), c.result);
    EXPECT_EQ(Records(), c.walk);
  }
}

// A fetch copies the record as stored and decodes a field only when it is read; numbers set on
// the fetched buffer go into that copy when their stored form holds them. Whatever is set, read,
// stored by another buffer or widened between a fetch and the rewrite, the fields read and
// written are those of the plain field operations.
TEST(FetchedBufferTest, ReadsAndRewritesAsTheFieldOperations) {
  struct Case {
    const char* what;
    void (*change)(Engine&, TableHandle, RecordHandle fetched, RecordHandle other);
    const char* walk;
  } cases[] = {
      {"nothing set", [](Engine&, TableHandle, RecordHandle, RecordHandle) {},
       "1 short 0.5|2 a longer text 1.5|3 x 2.5"},
      {"a float",
       [](Engine& e, TableHandle, RecordHandle r, RecordHandle) { e.PXFldSetNum(r, 3, -4); },
       "1 short 0.5|2 a longer text -4|3 x 2.5"},
      {"a number no float holds, read back before the rewrite",
       [](Engine& e, TableHandle, RecordHandle r, RecordHandle) {
         e.PXFldSetNum(r, 3, 0.1);
         double value = 0;
         e.PXFldGetNum(r, 3, &value);
         EXPECT_EQ(value, 0.1);
       },
       "1 short 0.5|2 a longer text 0.1|3 x 2.5"},
      {"the field widened by another buffer's store after the fetch",
       [](Engine& e, TableHandle t, RecordHandle r, RecordHandle other) {
         e.PXFldSetNum(other, 1, 4);
         e.PXFldSetNum(other, 3, 1e-9);
         ASSERT_EQ(e.PXRecStore(t, other), kPxSuccess);
         e.PXFldSetNum(r, 3, 7);
       },
       "1 short 0.5|2 a longer text 7|3 x 2.5|4  1e-09"},
      {"the texts swapped, long for short",
       [](Engine& e, TableHandle, RecordHandle r, RecordHandle) { e.PXFldSetText(r, 2, "tiny"); },
       "1 short 0.5|2 tiny 1.5|3 x 2.5"},
      {"a new longer text through an access",
       [](Engine& e, TableHandle, RecordHandle r, RecordHandle) {
         FieldAccess fields;
         ASSERT_EQ(e.PXBufAccess(r, &fields), kPxSuccess);
         EXPECT_EQ(fields.GetText(2), "a longer text");
         EXPECT_EQ(fields.GetNum(3), 1.5);
         fields.SetNum(3, 0.1);
         EXPECT_EQ(fields.GetNum(3), 0.1);
         fields.SetCleanText(2, "another long one");
         EXPECT_EQ(fields.GetText(2), "another long one");
       },
       "1 short 0.5|2 another long one 0.1|3 x 2.5"},
      {"texts compared through an access, fetched and filled",
       [](Engine& e, TableHandle t, RecordHandle r, RecordHandle other) {
         FieldAccess fields, short_fields;
         ASSERT_EQ(e.PXBufAccess(r, &fields), kPxSuccess);
         ASSERT_EQ(e.PXBufAccess(other, &short_fields), kPxSuccess);
         e.PXTblToFirst(t);  // "short" fetched into the other buffer, the walk back on record 2
         ASSERT_EQ(e.PXRecFetch(t, other), kPxSuccess);
         e.PXTblToNext(t);
         const char* const texts[] = {"",       "a",       "s",        "shor",         "short",
                                      "shorts", "a longe", "a longer", "a longer text"};
         for (int pass = 0; pass < 2; ++pass) {
           SCOPED_TRACE(pass == 0 ? "fetched" : "filled");
           for (const char* text : texts) {
             EXPECT_EQ(fields.TextIs(2, text), std::string(text) == "a longer text") << text;
             EXPECT_EQ(short_fields.TextIs(2, text), std::string(text) == "short") << text;
           }
           fields.SetCleanText(2, "a longer text");  // the same texts, the buffers filled
           short_fields.SetCleanText(2, "short");
         }
       },
       "1 short 0.5|2 a longer text 1.5|3 x 2.5"},
      {"a run of numbers set at once through an access",
       [](Engine& e, TableHandle, RecordHandle r, RecordHandle) {
         FieldAccess fields;
         ASSERT_EQ(e.PXBufAccess(r, &fields), kPxSuccess);
         const double values[] = {0.1};
         fields.SetNums(3, values);
         EXPECT_EQ(fields.GetNum(3), 0.1);
         EXPECT_EQ(fields.GetText(2), "a longer text");
       },
       "1 short 0.5|2 a longer text 0.1|3 x 2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    const testing::TestTable t = testing::SetUpTestTable(engine, "t", {"N", "A20", "N"}, 1);
    const TableHandle table = t.table;
    const RecordHandle record = t.record;
    RecordHandle other = 0;
    ASSERT_EQ(engine.PXBufAttach(table, &other), kPxSuccess);
    for (int num : {3, 1, 2}) {
      engine.PXFldSetNum(record, 1, num);
      engine.PXFldSetText(record, 2, num == 1 ? "short" : num == 2 ? "a longer text" : "x");
      engine.PXFldSetNum(record, 3, num - 0.5);
      ASSERT_EQ(engine.PXRecStore(table, record), kPxSuccess);
    }
    engine.PXTblToFirst(table);
    engine.PXTblToNext(table);
    ASSERT_EQ(engine.PXRecFetch(table, record), kPxSuccess);
    c.change(engine, table, record, other);
    EXPECT_EQ(engine.PXRecRewrite(table, record), kPxSuccess);
    std::string walk;
    testing::ForEachFetched(engine, table, record, [&] {
      double num = 0, value = 0;
      char text[25] = "";
      engine.PXFldGetNum(record, 1, &num);
      engine.PXFldGetText(record, 2, sizeof text, text);
      engine.PXFldGetNum(record, 3, &value);
      char line[100];
      std::snprintf(line, sizeof line, "%g %s %.9g", num, text,
                    value);  // 0.1 as a float: 0.100000001
      walk += (walk.empty() ? "" : "|") + std::string(line);
    });
    EXPECT_EQ(walk, c.walk);
  }
}

// A cursor's look ahead and the hints of keys, from buffers in either form, for keys that are
// there and keys that are not, change neither the walk nor the table.
TEST_F(EngineTest, LookAheadAndHintsLeaveTheWalkAndTheTable) {
  for (int num : {5, 1, 4, 2, 3}) Store(num, "A", 0, num * 10);  // out of key order
  RecordHandle ahead = 0;
  ASSERT_EQ(engine_.PXBufAttach(table_, &ahead), kPxSuccess);
  FieldAccess ahead_fields;
  ASSERT_EQ(engine_.PXBufAccess(ahead, &ahead_fields), kPxSuccess);
  int32_t records = 0;
  ASSERT_EQ(engine_.PXTblNRecs(table_, &records), kPxSuccess);
  EXPECT_EQ(records, 5);
  EXPECT_EQ(engine_.PXTblReserve(table_, 1000), kPxSuccess);
  EXPECT_EQ(engine_.PXTblReserve(table_, -1), kPxInvalidArgument);
  TableCursor cursor, next;
  ASSERT_EQ(engine_.PXCursorAccess(table_, &cursor), kPxSuccess);
  EXPECT_FALSE(cursor.Ahead(1, &next)) << "no walk yet";

  std::string seen;
  for (bool more = cursor.First(); more; more = cursor.Next()) {
    const double num = cursor.GetNum(1);
    seen += std::to_string(static_cast<int>(num));
    if (cursor.Ahead(2, &next)) {
      EXPECT_EQ(next.GetNum(1), num + 2);
      // The key ahead in a buffer, as the scoring pass hints at its doubles.
      ahead_fields.SetNum(1, next.GetNum(1));
      ahead_fields.SetTextFrom(2, next, 2);
      ahead_fields.SetNum(3, next.GetNum(3));
      ASSERT_EQ(engine_.PXKeyPrefetch(table_, ahead), kPxSuccess);
    } else {
      EXPECT_GE(num, 4) << "the look ahead ran out early";
    }
    ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);  // the buffer as stored
    EXPECT_EQ(engine_.PXKeyPrefetch(table_, record_), kPxSuccess);
    Fill(num + 0.5, "B", 0, num);  // a key that is not there
    EXPECT_EQ(engine_.PXKeyPrefetch(table_, record_), kPxSuccess);
  }
  EXPECT_EQ(seen, "12345");
  EXPECT_EQ(engine_.PXKeyPrefetch(table_, 99), kPxInvalidHandle);
  EXPECT_EQ(Records(), "1 A 0 10|2 A 0 20|3 A 0 30|4 A 0 40|5 A 0 50");
  EXPECT_EQ(Store(3, "A", 0), kPxKeyViolation);
  EXPECT_EQ(Store(3.5, "A", 0), kPxSuccess);
}

TEST(DayNumberTest, DateToDayNumber) {
  struct Case {
    int16_t month, day, year;
    int32_t day_number;
  } cases[] = {
      // Years 0 to 99 are 1900 to 1999, so 1 January of year 1 cannot be reached from here.
      {1, 1, 1997, 729025},  {1, 1, 97, 729025},      {1, 1, 0, 693596},    {12, 31, 99, 730119},
      {1, 1, 100, 36160},    {2, 29, 2000, 730179},   {3, 1, 1900, 693655}, {2, 29, 1600, 584082},
      {3, 15, 2001, 730559}, {12, 31, 9999, 3652059},
  };
  for (const Case& c : cases) {
    int32_t day_number = -1;
    EXPECT_EQ(Engine::PXDayFromDate(c.month, c.day, c.year, &day_number), kPxSuccess)
        << c.day << "-" << c.month << "-" << c.year;
    EXPECT_EQ(day_number, c.day_number) << c.day << "-" << c.month << "-" << c.year;
  }
}

TEST(DayNumberTest, RefusedDatesLeaveDayNumber) {
  struct Case {
    int16_t month, day, year;
  } cases[] = {
      {13, 1, 2001}, {0, 1, 2001},  {4, 31, 2001},       {2, 29, 2001}, {2, 29, 1900},
      {2, 29, 0},    {1, 0, 2001},  {1, 32, 2001},       {1, 1, 10000}, {1, 1, -1},
      {-1, 1, 2001}, {1, -5, 2001}, {12, 31, INT16_MIN},
  };
  for (const Case& c : cases) {
    int32_t day_number = 4242;
    EXPECT_NE(Engine::PXDayFromDate(c.month, c.day, c.year, &day_number), kPxSuccess)
        << c.day << "-" << c.month << "-" << c.year;
    EXPECT_EQ(day_number, 4242) << c.day << "-" << c.month << "-" << c.year;
  }
}

TEST(DayNumberTest, DayNumberToDate) {
  struct Case {
    int32_t day_number;
    int day, month, year;
  } cases[] = {
      {1, 1, 1, 1},         {59, 28, 2, 1},          {60, 1, 3, 1},         {1461, 31, 12, 4},
      {10000, 18, 5, 28},   {36159, 31, 12, 99},     {730179, 29, 2, 2000}, {730180, 1, 3, 2000},
      {729025, 1, 1, 1997}, {3652059, 31, 12, 9999},
  };
  for (const Case& c : cases) {
    int16_t month = 0, day = 0, year = 0;
    EXPECT_EQ(Engine::PXDateFromDay(c.day_number, &month, &day, &year), kPxSuccess);
    EXPECT_EQ(std::vector<int>({day, month, year}), std::vector<int>({c.day, c.month, c.year}))
        << c.day_number;
  }
}

TEST(DayNumberTest, DayNumberRoundTripsThroughDate) {
  // From year 100 on; years below 100 would come back as 1900 to 1999.
  std::vector<int32_t> day_numbers = {36160,  584082,  693655,  729025, 730179,
                                      730180, 3651694, 3651695, 3652059};
  for (int32_t n = 36160; n <= 3652059; n += 997) day_numbers.push_back(n);
  for (int32_t n : day_numbers) {
    int16_t month = 0, day = 0, year = 0;
    ASSERT_EQ(Engine::PXDateFromDay(n, &month, &day, &year), kPxSuccess) << n;
    int32_t back = 0;
    ASSERT_EQ(Engine::PXDayFromDate(month, day, year, &back), kPxSuccess)
        << n << " gave " << day << "-" << month << "-" << year;
    EXPECT_EQ(back, n) << day << "-" << month << "-" << year;
  }
}

TEST(DayNumberTest, DayNumbersOutsideCalendarAreRefused) {
  for (int32_t n : {0, -1, -729025, INT32_MIN, 3652060, INT32_MAX}) {
    int16_t month = 7, day = 8, year = 9;
    EXPECT_NE(Engine::PXDateFromDay(n, &month, &day, &year), kPxSuccess) << n;
    EXPECT_EQ(std::vector<int>({day, month, year}), std::vector<int>({8, 7, 9})) << n;
  }
}

}  // namespace
}  // namespace zelk

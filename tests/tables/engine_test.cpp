#include "tables/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace zelk {
namespace {

// A record buffer of a number, a text and two numbers, written with `format`, which takes
// them in that order ("%g %s %g %g").
std::string FieldsText(Engine& engine, RecordHandle record, const char* format) {
  double first = 0, third = 0, fourth = 0;
  char text[25] = "";
  engine.PXFldGetNum(record, 1, &first);
  engine.PXFldGetText(record, 2, sizeof text, text);
  engine.PXFldGetNum(record, 3, &third);
  engine.PXFldGetNum(record, 4, &fourth);
  char out[200];
  std::snprintf(out, sizeof out, format, first, text, third, fourth);
  return out;
}

// One attached table: a number, a text of 5 characters and a number form the key, a fourth
// field holds a value.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const char* const kNames[] = {"num", "name", "sub", "value"};
    static const char* const kTypes[] = {"N", "A5", "N", "N"};
    static const int16_t kKey[] = {1, 2, 3};
    ASSERT_EQ(engine_.PXInit(), kPxSuccess);
    ASSERT_EQ(engine_.PXTblCreate("t", 4, kNames, kTypes), kPxSuccess);
    ASSERT_EQ(engine_.PXKeyDefine("t", 3, kKey, 0), kPxSuccess);
    ASSERT_EQ(engine_.PXTblAttach("t", &table_, 0, 0), kPxSuccess);
    ASSERT_EQ(engine_.PXBufAttach(table_, &record_), kPxSuccess);
  }

  void Fill(double num, const char* name, double sub, double value) {
    engine_.PXFldSetNum(record_, 1, num);
    engine_.PXFldSetText(record_, 2, name);
    engine_.PXFldSetNum(record_, 3, sub);
    engine_.PXFldSetNum(record_, 4, value);
  }

  PXResult Store(double num, const char* name, double sub, double value = 0) {
    Fill(num, name, sub, value);
    return engine_.PXRecStore(table_, record_);
  }

  // The record buffer as "num name sub value".
  std::string Buffer() { return FieldsText(engine_, record_, "%g %s %g %g"); }

  // Every record in walk order, one Buffer() each, separated by "|".
  std::string Walk() {
    std::string out;
    engine_.PXTblToFirst(table_);
    for (int r = engine_.PXRecFetch(table_, record_); r == 0;
         r = engine_.PXTblToNext(table_) + engine_.PXRecFetch(table_, record_)) {
      out += (out.empty() ? "" : "|") + Buffer();
    }
    return out;
  }

  Engine engine_;
  TableHandle table_ = 0;
  RecordHandle record_ = 0;
};

TEST_F(EngineTest, StoresOutOfOrderComeOutInKeyOrder) {
  EXPECT_EQ(Store(10, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(-2, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(9.5, "B", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "b", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "\xE9", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "AB", 0), kPxSuccess);
  EXPECT_EQ(Store(1, "A", 2), kPxSuccess);
  EXPECT_EQ(Store(1, "A", 1), kPxSuccess);
  EXPECT_EQ(Walk(), "-2 B 0 0|1 A 1 0|1 A 2 0|1 AB 0 0|1 b 0 0|1 \xE9 0 0|9.5 B 0 0|10 B 0 0");
}

TEST_F(EngineTest, StoreOnTakenKeyGives97AndStoresNothing) {
  ASSERT_EQ(Store(1, "AB", 0, 10), kPxSuccess);
  ASSERT_EQ(Store(2, "AB", 0, 20), kPxSuccess);
  EXPECT_EQ(Store(1, "AB", 0, 30), kPxKeyViolation);
  EXPECT_EQ(Store(1, "AB  ", 0, 40), kPxKeyViolation) << "trailing blanks are not part of a key";
  EXPECT_EQ(Store(-0.0, "AB", 0, 50), kPxSuccess);
  EXPECT_EQ(Store(0, "AB", 0, 60), kPxKeyViolation) << "0 and -0 are one key";
  EXPECT_EQ(Walk(), "-0 AB 0 50|1 AB 0 10|2 AB 0 20");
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
  engine_.PXTblToFirst(table_);
  for (int r = engine_.PXRecFetch(table_, record_); r == 0;
       r = engine_.PXTblToNext(table_) + engine_.PXRecFetch(table_, record_)) {
    ++visited;
    double num = 0, value = 0;
    engine_.PXFldGetNum(record_, 1, &num);
    engine_.PXFldGetNum(record_, 4, &value);
    engine_.PXFldSetNum(record_, 1, num + 10);
    EXPECT_NE(engine_.PXRecRewrite(table_, record_), kPxSuccess) << "key changed at " << num;
    engine_.PXFldSetNum(record_, 1, num);
    engine_.PXFldSetNum(record_, 4, value + 1);
    EXPECT_EQ(engine_.PXRecRewrite(table_, record_), kPxSuccess);
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(Walk(), "1 A 0 11|2 B 0 21|3 C 0 31");
}

// A cursor takes the steps that PXTblToFirst and PXTblToNext take: the same records in the same
// order, each read as PXRecFetch reads it, and past the last record the cursor stays on it. It
// fills no buffer.
TEST_F(EngineTest, CursorStepsAsTheTableOperations) {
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
  std::string walked;
  for (bool more = cursor.First(); more; more = cursor.Next()) {
    char text[100];
    std::snprintf(text, sizeof text, "%g %s %g %g", cursor.GetNum(1),
                  std::string(cursor.GetText(2)).c_str(), cursor.GetNum(3), cursor.GetNum(4));
    walked += (walked.empty() ? "" : "|") + std::string(text);
  }
  EXPECT_EQ(walked, "1 A 0 10|2 AB 0 25|2 B 0 20|3 C 0 30");
  EXPECT_EQ(Buffer(), "9 Z 9 9") << "the buffer stays";
  EXPECT_EQ(engine_.PXTblToNext(table_), kPxNoCurrentRecord) << "the cursor stays on the last";
  ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
  EXPECT_EQ(Buffer(), "3 C 0 30");
  ASSERT_EQ(engine_.PXTblToFirst(table_), kPxSuccess);
  for (bool more = cursor.First(); more; more = cursor.Next()) {
    ASSERT_EQ(engine_.PXRecFetch(table_, record_), kPxSuccess);
    EXPECT_EQ(Buffer(), FieldsText(engine_, record_, "%g %s %g %g"));
    double num = 0;
    engine_.PXFldGetNum(record_, 1, &num);
    EXPECT_EQ(cursor.GetNum(1), num) << "the table's current record is the cursor's";
  }

  EXPECT_EQ(engine_.PXCursorAccess(table_ + 1, &cursor), kPxInvalidHandle);
  EXPECT_EQ(engine_.PXCursorAccess(0, &cursor), kPxInvalidHandle);
  EXPECT_EQ(engine_.PXCursorAccess(table_, nullptr), kPxInvalidArgument);
}

// What a fetch of every record of `table`, whose fields are a number, a text and two numbers,
// reads: one "key call a b" each, the numbers to the last bit.
std::vector<std::string> FetchEveryRecord(Engine& engine, TableHandle table, RecordHandle record) {
  std::vector<std::string> out;
  engine.PXTblToFirst(table);
  for (int r = engine.PXRecFetch(table, record); r == 0;
       r = engine.PXTblToNext(table) + engine.PXRecFetch(table, record)) {
    out.push_back(FieldsText(engine, record, "%a %s %a %a"));
  }
  return out;
}

// A cursor reads from each record what PXRecFetch and the field operations read: numbers kept as
// floats or widened, texts standing in their slots or pooled. It fills no buffer and leaves the
// table's cursor on the last record.
TEST(TableCursorTest, ReadsWhatAFetchReads) {
  static const char* const kNames[] = {"key", "call", "a", "b"};
  static const char* const kTypes[] = {"N", "A12", "N", "N"};
  static const int16_t kKey[] = {1};
  Engine engine;
  TableHandle table = 0;
  RecordHandle record = 0;
  ASSERT_EQ(engine.PXInit(), kPxSuccess);
  ASSERT_EQ(engine.PXTblCreate("t", 4, kNames, kTypes), kPxSuccess);
  ASSERT_EQ(engine.PXKeyDefine("t", 1, kKey, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblAttach("t", &table, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(table, &record), kPxSuccess);
  TableCursor walk;
  ASSERT_EQ(engine.PXCursorAccess(table, &walk), kPxSuccess);
  EXPECT_FALSE(walk.First()) << "an empty table";

  const auto fetched = [&] { return FetchEveryRecord(engine, table, record); };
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
  static const char* const kNames[] = {"key", "call", "a", "b"};
  static const char* const kTypes[] = {"N", "A12", "N", "N"};
  static const int16_t kKey[] = {1};
  Engine engine;
  TableHandle walked = 0, fetched = 0;
  RecordHandle walked_record = 0, fetched_record = 0;
  ASSERT_EQ(engine.PXInit(), kPxSuccess);
  for (const char* name : {"w", "f"}) {
    ASSERT_EQ(engine.PXTblCreate(name, 4, kNames, kTypes), kPxSuccess);
    ASSERT_EQ(engine.PXKeyDefine(name, 1, kKey, 0), kPxSuccess);
  }
  ASSERT_EQ(engine.PXTblAttach("w", &walked, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblAttach("f", &fetched, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(walked, &walked_record), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(fetched, &fetched_record), kPxSuccess);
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
      // The record three ahead, as a fetch ahead reads it.
      TableCursor ahead;
      ASSERT_EQ(walk.Ahead(3, &ahead), key <= 37);
      if (key <= 37) {
        ASSERT_EQ(engine.PXTblToFirst(fetched), kPxSuccess);
        for (int k = 1; k < key; ++k) engine.PXTblToNext(fetched);
        ASSERT_EQ(engine.PXRecFetchAhead(fetched, fetched_record, 3), kPxSuccess);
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
    engine.PXTblToFirst(fetched);
    for (int r = engine.PXRecFetch(fetched, fetched_record); r == 0;
         r = engine.PXTblToNext(fetched) + engine.PXRecFetch(fetched, fetched_record)) {
      double key = 0;
      engine.PXFldGetNum(fetched_record, 1, &key);
      const auto [a, b] = values(round, static_cast<int>(key));
      engine.PXFldSetNum(fetched_record, 3, a);
      engine.PXFldSetNum(fetched_record, 4, b);
      ASSERT_EQ(engine.PXRecRewrite(fetched, fetched_record), kPxSuccess);
    }
    EXPECT_EQ(FetchEveryRecord(engine, walked, walked_record),
              FetchEveryRecord(engine, fetched, fetched_record));
  }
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
      {"buffer filled by a look ahead",
       [](Engine& e, TableHandle t, RecordHandle r) {
         e.PXRecFetchAhead(t, r, 1);
         e.PXFldSetNum(r, 4, 7);
       },
       kPxKeyChanged, "1 A 0 10|2 B 0 20|3 C 0 30"},
      {"buffer filled by a look ahead of 0",
       [](Engine& e, TableHandle t, RecordHandle r) {
         e.PXRecFetchAhead(t, r, 0);
         e.PXFldSetNum(r, 4, 7);
       },
       kPxSuccess, "1 A 0 10|2 B 0 7|3 C 0 30"},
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
    EXPECT_EQ(Walk(), c.walk);
  }
}

TEST_F(EngineTest, FieldAccessReadsAndFillsAsTheFieldOperations) {
  FieldAccess fields;
  ASSERT_EQ(engine_.PXBufAccess(record_, &fields), kPxSuccess);
  EXPECT_EQ(engine_.PXBufAccess(99, &fields), kPxInvalidHandle);
  struct Case {
    std::string text;  // may hold a zero byte
    bool clean;        // as a field holds it: no zero byte, no trailing blank
    const char* stored;
  } cases[] = {
      {"AB", true, "AB"},
      {"ABCDEFG", true, "ABCDE"},
      {"ABCD X", false, "ABCD"},
      {"AB   ", false, "AB"},
      {std::string("A\0B", 3), false, "A"},
      {std::string("ABC\0", 4), false, "ABC"},
      {std::string("\0A", 2), false, ""},
      {"A ", false, "A"},
      {"", true, ""},
      {"ABCDE", true, "ABCDE"},
      {"X", true, "X"},
  };
  for (const Case& c : cases) {
    for (int way = 0; way < 4; ++way) {
      const bool clean = way % 2 == 1, after_store = way >= 2;
      if (clean && !c.clean) continue;
      SCOPED_TRACE("'" + c.text + (clean ? "' clean" : "'") +
                   (after_store ? " after a store" : ""));
      if (after_store) {  // the buffer then holds the record as stored
        static int num = 100;
        fields.SetNum(1, ++num);
        fields.SetCleanText(2, "QQ");
        ASSERT_EQ(engine_.PXRecStore(table_, record_), kPxSuccess);
      }
      fields.SetNum(1, 1.5);
      fields.SetNum(3, 0);
      if (clean) {
        fields.SetCleanText(2, c.text);
      } else {
        fields.SetText(2, c.text);
      }
      fields.SetNum(4, -3);
      EXPECT_EQ(Buffer(), std::string("1.5 ") + c.stored + " 0 -3");
      EXPECT_EQ(fields.GetText(2), c.stored);
      engine_.PXFldSetNum(record_, 3, 8);
      EXPECT_EQ(fields.GetNum(3), 8);
    }
  }
  // Attaching more buffers leaves an access valid.
  RecordHandle other = 0;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(engine_.PXBufAttach(table_, &other), kPxSuccess);
  fields.SetNum(1, 4);
  EXPECT_EQ(Buffer(), "4 X 8 -3");
  // A run of number fields set at once.
  const double run[] = {0.25, -7};
  fields.SetNums(3, run);
  EXPECT_EQ(Buffer(), "4 X 0.25 -7");
}

// Records stored through one buffer, refilled through an access after every store (from then on
// in the form the records are stored in, where the values fit it), give the results and the
// table that a fresh buffer for every record gives.
TEST(FieldAccessTest, RefillsAfterAStoreStoreAsAFreshBuffer) {
  struct Record {
    double num;
    std::string name;  // a key text of width 5; may hold a zero byte
    double value;
    std::string text;  // a text of width 20
    bool clean;        // the texts hold no zero byte and end in no blank
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Record records[] = {
      {1, "A", 0.5, "short", true},
      {2, "A", 1, "a longer text", true},
      {3, "BB", 2, "a longer text", true},  // a long text the pool has
      {2, "A", 7, "other", true},           // a taken key
      {1.5, "A", 3, "x", true},             // out of key order
      {5, "D ", 5, "blank at the end ", false},
      {6, std::string("E\0F", 3), 6, std::string("G\0H", 3), false},
      {4, "CCCCC", 4, "another long text", true},
      {4, "CCCCCCC", 4, "cut", true},   // the key text cut to its width: taken
      {7, "F", 0.1, "no float", true},  // the value field widens
      {8, "G", nan, "", true},
      {-0.0, "A", 9, "minus zero", true},
      {0, "A", 9, "zero again", true},  // the same key as -0
      {0.1, "H", 10, "the key field widens", true},
      {0.1, "H", 11, "taken", true},
      {9, "IIIIII", 12, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},  // cut
      {10, "", 13, "ABCDEFGHIJKLMNOPQRST", true},             // the same text as stored
  };
  static const char* const kNames[] = {"num", "name", "value", "text"};
  static const char* const kTypes[] = {"N", "A5", "N", "A20"};
  static const int16_t kKey[] = {1, 2};
  std::string dumps[2];
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "a fresh buffer each" : "one buffer refilled");
    Engine engine;
    TableHandle table = 0;
    RecordHandle record = 0;
    ASSERT_EQ(engine.PXInit(), kPxSuccess);
    ASSERT_EQ(engine.PXTblCreate("t", 4, kNames, kTypes), kPxSuccess);
    ASSERT_EQ(engine.PXKeyDefine("t", 2, kKey, 0), kPxSuccess);
    ASSERT_EQ(engine.PXTblAttach("t", &table, 0, 0), kPxSuccess);
    ASSERT_EQ(engine.PXBufAttach(table, &record), kPxSuccess);
    std::string& dump = dumps[way];
    for (const Record& r : records) {
      if (way == 0) {
        ASSERT_EQ(engine.PXBufAttach(table, &record), kPxSuccess);
      }
      FieldAccess fields;
      ASSERT_EQ(engine.PXBufAccess(record, &fields), kPxSuccess);
      fields.SetNum(1, r.num);
      const double values[] = {r.value};
      fields.SetNums(3, values);
      if (r.clean) {
        fields.SetCleanText(2, r.name);
        fields.SetCleanText(4, r.text);
      } else {
        fields.SetText(2, r.name);
        fields.SetText(4, r.text);
      }
      dump += std::to_string(engine.PXRecStore(table, record)) + " ";
    }
    engine.PXTblToFirst(table);
    for (int result = engine.PXRecFetch(table, record); result == 0;
         result = engine.PXTblToNext(table) + engine.PXRecFetch(table, record)) {
      double num = 0, value = 0;
      char name[25] = "", text[25] = "";
      engine.PXFldGetNum(record, 1, &num);
      engine.PXFldGetText(record, 2, sizeof name, name);
      engine.PXFldGetNum(record, 3, &value);
      engine.PXFldGetText(record, 4, sizeof text, text);
      char line[120];
      std::snprintf(line, sizeof line, "|%.17g %s %.17g %s", num, name, value, text);
      dump += line;
    }
  }
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_EQ(dumps[0],
            "0 0 0 97 0 0 0 0 97 0 0 0 97 0 97 0 0 "
            "|-0 A 9 minus zero|0.10000000000000001 H 10 the key field widens|1 A 0.5 short"
            "|1.5 A 3 x|2 A 1 a longer text|3 BB 2 a longer text|4 CCCCC 4 another long text"
            "|5 D 5 blank at the end|6 E 6 G|7 F 0.10000000000000001 no float|8 G nan "
            "|9 IIIII 12 ABCDEFGHIJKLMNOPQRST|10  13 ABCDEFGHIJKLMNOPQRST");
}

// A text set from a field of another buffer, fetched or filled, into a buffer in either form,
// over a longer text and into a narrower field, is the text that SetCleanText of that field's
// text gives.
TEST(FieldAccessTest, TextsSetFromAnotherBufferAsFromTheirText) {
  static const char* const kSourceNames[] = {"num", "text"};
  static const char* const kSourceTypes[] = {"N", "A20"};
  static const char* const kNames[] = {"num", "wide", "narrow"};
  static const char* const kTypes[] = {"N", "A20", "A5"};
  static const int16_t kKey[] = {1};
  Engine engine;
  TableHandle source = 0, table = 0;
  RecordHandle from = 0, into = 0, expected = 0;
  ASSERT_EQ(engine.PXInit(), kPxSuccess);
  ASSERT_EQ(engine.PXTblCreate("s", 2, kSourceNames, kSourceTypes), kPxSuccess);
  ASSERT_EQ(engine.PXKeyDefine("s", 1, kKey, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblAttach("s", &source, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblCreate("t", 3, kNames, kTypes), kPxSuccess);
  ASSERT_EQ(engine.PXKeyDefine("t", 1, kKey, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblAttach("t", &table, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(source, &from), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(table, &into), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(table, &expected), kPxSuccess);
  FieldAccess from_fields, into_fields, expected_fields;
  ASSERT_EQ(engine.PXBufAccess(from, &from_fields), kPxSuccess);
  ASSERT_EQ(engine.PXBufAccess(into, &into_fields), kPxSuccess);
  ASSERT_EQ(engine.PXBufAccess(expected, &expected_fields), kPxSuccess);
  const char* const texts[] = {"", "A", "ABCDE", "ABCDEF", "ABCDEFG", "ABCDEFGH", "a longer text"};
  // Filled, then fetched: each source text in both forms.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
      if (pass == 0) {
        from_fields.SetNum(1, i);
        from_fields.SetCleanText(2, texts[i]);
      } else {
        engine.PXTblToFirst(source);
        for (int step = 0; step < i; ++step) engine.PXTblToNext(source);
        ASSERT_EQ(engine.PXRecFetch(source, from), kPxSuccess);
      }
      // Into a buffer in the callers' form over a long text, and into one left as stored by a
      // store, where the narrow field's text was cut.
      for (bool stored : {false, true}) {
        SCOPED_TRACE(std::string(texts[i]) + (pass == 0 ? " filled" : " fetched") +
                     (stored ? " into a stored buffer" : ""));
        if (stored) {
          into_fields.SetNum(1, pass * 100 + i);
          ASSERT_EQ(engine.PXRecStore(table, into), kPxSuccess);
        } else {
          into_fields.SetCleanText(2, "twenty characters..");
          into_fields.SetCleanText(3, "five.");
        }
        into_fields.SetTextFrom(2, from_fields, 2);
        into_fields.SetTextFrom(3, from_fields, 2);
        expected_fields.SetCleanText(2, from_fields.GetText(2));
        expected_fields.SetCleanText(3, from_fields.GetText(2));
        EXPECT_EQ(into_fields.GetText(2), expected_fields.GetText(2));
        EXPECT_EQ(into_fields.GetText(3), expected_fields.GetText(3));
        char text[25] = "";
        engine.PXFldGetText(into, 3, sizeof text, text);
        EXPECT_EQ(std::string(text), std::string(expected_fields.GetText(3)));
      }
      if (pass == 0) {
        ASSERT_EQ(engine.PXRecStore(source, from), kPxSuccess);
      }
    }
  }
}

TEST(FieldAccessTest, RunsOfNumbersReadAsOneByOne) {
  static const char* const kNames[] = {"a", "b", "c", "d", "e", "text", "f"};
  static const char* const kTypes[] = {"N", "N", "N", "N", "N", "A5", "N"};
  static const int16_t kKey[] = {1};
  Engine engine;
  TableHandle table = 0;
  RecordHandle record = 0;
  ASSERT_EQ(engine.PXInit(), kPxSuccess);
  ASSERT_EQ(engine.PXTblCreate("t", 7, kNames, kTypes), kPxSuccess);
  ASSERT_EQ(engine.PXKeyDefine("t", 1, kKey, 0), kPxSuccess);
  ASSERT_EQ(engine.PXTblAttach("t", &table, 0, 0), kPxSuccess);
  ASSERT_EQ(engine.PXBufAttach(table, &record), kPxSuccess);
  FieldAccess fields;
  ASSERT_EQ(engine.PXBufAccess(record, &fields), kPxSuccess);
  // Every run of the first five fields and the last alone, filled and fetched: first while all
  // fields keep floats, then with fields 2 and 4 widened for numbers that are no floats.
  const auto check_runs = [&](const char* what) {
    SCOPED_TRACE(what);
    for (int first = 1; first <= 5; ++first) {
      for (int count = 0; first + count <= 6; ++count) {
        double values[5] = {99, 99, 99, 99, 99};
        fields.GetNums(first, std::span<double>(values, static_cast<size_t>(count)));
        for (int i = 0; i < count; ++i) {
          ASSERT_EQ(values[i], fields.GetNum(first + i)) << first << "+" << i;
        }
        if (count < 5) {
          ASSERT_EQ(values[count], 99);
        }
      }
    }
    double last = 0;
    fields.GetNums(7, std::span<double>(&last, 1));
    ASSERT_EQ(last, fields.GetNum(7));
  };
  for (double wide : {0.5, 0.1}) {
    for (int key = 1; key <= 3; ++key) {
      const double run[] = {key + 10 * wide, -wide * key, 0x1p100 * key, wide * 4 * key, -0.0};
      fields.SetNums(1, run);
      fields.SetText(6, "abc");
      fields.SetNum(7, 3.25 * key);
      check_runs("filled");
      ASSERT_EQ(engine.PXRecStore(table, record), kPxSuccess);
    }
    engine.PXTblToFirst(table);
    for (int r = engine.PXRecFetch(table, record); r == 0;
         r = engine.PXTblToNext(table) + engine.PXRecFetch(table, record)) {
      check_runs(wide == 0.5 ? "fetched, all floats" : "fetched, two fields widened");
    }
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
    static const char* const kNames[] = {"num", "text", "value"};
    static const char* const kTypes[] = {"N", "A20", "N"};
    static const int16_t kKey[] = {1};
    Engine engine;
    TableHandle table = 0;
    RecordHandle record = 0, other = 0;
    ASSERT_EQ(engine.PXInit(), kPxSuccess);
    ASSERT_EQ(engine.PXTblCreate("t", 3, kNames, kTypes), kPxSuccess);
    ASSERT_EQ(engine.PXKeyDefine("t", 1, kKey, 0), kPxSuccess);
    ASSERT_EQ(engine.PXTblAttach("t", &table, 0, 0), kPxSuccess);
    ASSERT_EQ(engine.PXBufAttach(table, &record), kPxSuccess);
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
    engine.PXTblToFirst(table);
    for (int r = engine.PXRecFetch(table, record); r == 0;
         r = engine.PXTblToNext(table) + engine.PXRecFetch(table, record)) {
      double num = 0, value = 0;
      char text[25] = "";
      engine.PXFldGetNum(record, 1, &num);
      engine.PXFldGetText(record, 2, sizeof text, text);
      engine.PXFldGetNum(record, 3, &value);
      char line[100];
      std::snprintf(line, sizeof line, "%g %s %.9g", num, text,
                    value);  // 0.1 as a float: 0.100000001
      walk += (walk.empty() ? "" : "|") + std::string(line);
    }
    EXPECT_EQ(walk, c.walk);
  }
}

TEST_F(EngineTest, LookAheadAndHintsLeaveTheWalkAndTheTable) {
  for (int num : {5, 1, 4, 2, 3}) Store(num, "A", 0, num * 10);  // out of key order
  RecordHandle ahead = 0;
  ASSERT_EQ(engine_.PXBufAttach(table_, &ahead), kPxSuccess);
  int32_t records = 0;
  ASSERT_EQ(engine_.PXTblNRecs(table_, &records), kPxSuccess);
  EXPECT_EQ(records, 5);
  EXPECT_EQ(engine_.PXTblReserve(table_, 1000), kPxSuccess);
  EXPECT_EQ(engine_.PXTblReserve(table_, -1), kPxInvalidArgument);
  EXPECT_EQ(engine_.PXRecFetchAhead(table_, ahead, 1), kPxNoCurrentRecord) << "no walk yet";

  std::string seen;
  engine_.PXTblToFirst(table_);
  for (int r = engine_.PXRecFetch(table_, record_); r == 0;
       r = engine_.PXTblToNext(table_) + engine_.PXRecFetch(table_, record_)) {
    double num = 0, next = 0;
    engine_.PXFldGetNum(record_, 1, &num);
    seen += std::to_string(static_cast<int>(num));
    if (engine_.PXRecFetchAhead(table_, ahead, 2) == kPxSuccess) {
      engine_.PXFldGetNum(ahead, 1, &next);
      EXPECT_EQ(next, num + 2);
      ASSERT_EQ(engine_.PXKeyPrefetch(table_, ahead), kPxSuccess);
    } else {
      EXPECT_GE(num, 4) << "the look ahead ran out early";
    }
    Fill(num, "A", 0, num);  // a hint for a key that is there, and one that is not
    EXPECT_EQ(engine_.PXKeyPrefetch(table_, record_), kPxSuccess);
    Fill(num + 0.5, "B", 0, num);
    EXPECT_EQ(engine_.PXKeyPrefetch(table_, record_), kPxSuccess);
  }
  EXPECT_EQ(seen, "12345");
  EXPECT_EQ(engine_.PXKeyPrefetch(table_, 99), kPxInvalidHandle);
  EXPECT_EQ(Walk(), "1 A 0 10|2 A 0 20|3 A 0 30|4 A 0 40|5 A 0 50");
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

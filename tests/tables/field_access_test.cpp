#include "tables/field_access.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <limits>
#include <span>
#include <string>

#include "support/test_tables.h"
#include "tables/engine.h"

namespace zelk {
namespace {

using OneTableFieldAccessTest = testing::OneTableTest;

// An access reads and fills a buffer as the field operations do, texts cut at a zero byte and to
// the width and their trailing blanks dropped: in a buffer in the callers' form, and in one left
// as stored by a store.
TEST_F(OneTableFieldAccessTest, ReadsAndFillsAsTheFieldOperations) {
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
  std::string dumps[2];
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "a fresh buffer each" : "one buffer refilled");
    Engine engine;
    const testing::TestTable t = testing::SetUpTestTable(engine, "t", {"N", "A5", "N", "A20"}, 2);
    const TableHandle table = t.table;
    RecordHandle record = t.record;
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
    testing::ForEachFetched(engine, table, record, [&] {
      double num = 0, value = 0;
      char name[25] = "", text[25] = "";
      engine.PXFldGetNum(record, 1, &num);
      engine.PXFldGetText(record, 2, sizeof name, name);
      engine.PXFldGetNum(record, 3, &value);
      engine.PXFldGetText(record, 4, sizeof text, text);
      char line[120];
      std::snprintf(line, sizeof line, "|%.17g %s %.17g %s", num, name, value, text);
      dump += line;
    });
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
  Engine engine;
  // A text field of 20 characters, copied into one as wide and one of 5.
  const testing::TestTable s = testing::SetUpTestTable(engine, "s", {"N", "A20"}, 1);
  const testing::TestTable t = testing::SetUpTestTable(engine, "t", {"N", "A20", "A5"}, 1);
  const TableHandle source = s.table, table = t.table;
  const RecordHandle from = s.record, into = t.record;
  RecordHandle expected = 0;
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
  Engine engine;
  const testing::TestTable t =
      testing::SetUpTestTable(engine, "t", {"N", "N", "N", "N", "N", "A5", "N"}, 1);
  const TableHandle table = t.table;
  const RecordHandle record = t.record;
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
    testing::ForEachFetched(engine, table, record, [&] {
      check_runs(wide == 0.5 ? "fetched, all floats" : "fetched, two fields widened");
    });
  }
}

}  // namespace
}  // namespace zelk

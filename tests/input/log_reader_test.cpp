#include "input/log_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tables/work_tables.h"

namespace zelk {
namespace {

using namespace std::string_literals;

constexpr char kLayout1Line[] = "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E";
constexpr char kLayout2Line[] = "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E";

// A run's log-input state over real work tables, with the console caught in memory.
class LogReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_ = open_memstream(&console_text_, &console_size_);
    ASSERT_NE(console_, nullptr);
    ASSERT_EQ(SetUpWorkTables(engine_, tables_, console_), 0);
  }
  void TearDown() override {
    std::fclose(console_);
    std::free(console_text_);
  }

  LogReaderContext Context() {
    return {settings_, engine_, tables_.database, date_time_, coordinates_, log_, console_};
  }
  void Check(std::string line, int32_t line_number) {
    LogReaderContext context = Context();
    CheckLine(line, line_number, context);
  }
  void Read() {
    LogReaderContext context = Context();
    ReadLog(context);
  }
  std::string Console() {
    std::fflush(console_);
    return std::string(console_text_, console_size_);
  }

  // The `database` records in key order, one line each.
  std::vector<std::string> Stored() {
    namespace f = database_field;
    std::vector<std::string> records;
    TableHandle t = tables_.database.table;
    RecordHandle r = tables_.database.record;
    engine_.PXTblToFirst(t);
    if (engine_.PXRecFetch(t, r) != kPxSuccess) return records;
    do {
      engine_.PXRecFetch(t, r);
      double v[11] = {};
      for (int field = 1; field <= 10; ++field) {
        if (field != f::kCall) engine_.PXFldGetNum(r, field, &v[field]);
      }
      char call[kTextBufferSize] = "";
      engine_.PXFldGetText(r, f::kCall, kTextBufferSize, call);
      DateTimeState when;
      SplitTimeValue(v[f::kTime], when);
      char text[256];
      std::snprintf(text, sizeof text,
                    "Nr=%g Time=%04d-%02d-%02d %02d:%02d:%02d Freq=%g Call=%s my1=%g ur1=%g "
                    "ur2=%g ur3=%g point=%g remark=%g",
                    v[f::kNr], when.date.year, when.date.month, when.date.day, when.clock.hours_int,
                    when.clock.minutes_int, when.clock.seconds_int, v[f::kFreq], call, v[f::kMy1],
                    v[f::kUr1], v[f::kUr2], v[f::kUr3], v[f::kPoint], v[f::kRemark]);
      records.push_back(text);
    } while (engine_.PXTblToNext(t) == kPxSuccess);
    return records;
  }

  RunSettings settings_;
  Engine engine_;
  WorkTables tables_;
  DateTimeState date_time_;
  CoordinateParser coordinates_;
  LogState log_;
  std::FILE* console_ = nullptr;
  char* console_text_ = nullptr;
  size_t console_size_ = 0;
};

TEST_F(LogReaderTest, AcceptsOrRejectsEachLine) {
  struct Case {
    int16_t log_type;
    const char* line;
    bool accepted;
  };
  static const Case kCases[] = {
      // Layout 1 takes megahertz, which must lie within 0.01 MHz of a band.
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E", true},
      {1, "14 15-03-2001 12:34 N0CALL 599 599 017 55N37E", true},
      {1, "14.005 15-03-2001 12:34 N0CALL 599 599 017 55N37E", true},
      {1, "14.025 15-03-2001 12:34 N0CALL 599 599 017 55N37E", false},
      {1, "1.8 15-03-2001 12:34 N0CALL 599 599 017 55N37E", true},
      {1, "3.5 15-03 12:34 N0CALL 599 599 017 55N37E", false},  // year 0
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 000 55N37E", false},
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017 95N", false},
      // Log types without a layout.
      {0, kLayout1Line, false},
      {10, kLayout1Line, false},
      {0, kLayout2Line, false},
      {10, kLayout2Line, false},
      {2, kLayout2Line, true},
      {2, "80 15-mar-01 12:34 001 n0call * 599 017 55n37e", true},
      {2, "30 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E", false},
      {2, "80 15-MAR-01 12:34 A17 N0CALL * 599 017 55N37E", false},
      {2, "80 15-MAR-01 12:34 001 N0CALL * 599 A17 55N37E", false},
      {2, "80 15-MARCH-01 12:34 001 N0CALL * 599 017 55N37E", false},
      {2, "80 31-FEB-01 12:34 001 N0CALL * 599 017 55N37E", false},
      {2, "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E 7 8 9", true},
      {2, ";80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E", false},
      {2, "  ;80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E", false},  // band ";80"
      {2, "   ", false},
      {7, "15-MAR-01 1234 001 3450 N0CALL 599 017 55N37E", false},
      {7, "15-MAR-01 1234 001 29799 N0CALL 599 017 55N37E", true},
      {9, "15-03 12:34 CW 3.5 N0CALL 001 017 55N37E", true},  // year 2000
  };
  int32_t line_number = 0;
  for (const Case& c : kCases) {
    settings_.log_type = c.log_type;
    int32_t skipped = log_.skipped_lines;
    int32_t stored = log_.qso_counter;
    Check(c.line, ++line_number);
    EXPECT_EQ(log_.skipped_lines, skipped + (c.accepted ? 0 : 1))
        << "log type " << c.log_type << ", line: " << c.line;
    EXPECT_EQ(log_.qso_counter, stored + (c.accepted ? 1 : 0))
        << "log type " << c.log_type << ", line: " << c.line;
  }
  EXPECT_EQ(Stored().size(), static_cast<size_t>(log_.qso_counter));
}

TEST_F(LogReaderTest, SkipListAndWarningShareTheConsole) {
  Check("x", 1);
  Check("x", 12);
  Check("3.5 15-03-2001 12:34 N0CALL 599 599 017 95n23o", 13);
  Check("x", 14);
  EXPECT_EQ(Console(),
            "Skip because of invalid data. Line(s):\n"
            "  1,  12, \n"
            "Warning: invalid coordinates (95n23o) in line 13\n"
            "Skip because of invalid data. Line(s):\n"
            " 14, ");
  EXPECT_EQ(log_.skipped_lines, 3);
  EXPECT_EQ(log_.warnings, 1);
  EXPECT_EQ(Stored(), std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=95 "
                          "ur3=23 point=0 remark=0"});
}

TEST_F(LogReaderTest, SkipListRowsHoldTenNumbers) {
  for (int32_t line_number = 1; line_number <= 21; ++line_number) Check(";", line_number);
  EXPECT_EQ(Console(),
            "Skip because of invalid data. Line(s):\n"
            "  1,   2,   3,   4,   5,   6,   7,   8,   9,  10, \n"
            " 11,  12,  13,  14,  15,  16,  17,  18,  19,  20, \n"
            " 21, ");
}

TEST_F(LogReaderTest, WarnsOnlyBeyondNinetyAndOneEighty) {
  settings_.log_type = 2;
  Check("80 15-MAR-01 12:34 001 N0CALL * 599 017 90N180E", 1);
  Check("80 15-MAR-01 12:34 002 N0CALL * 599 017 90S180W", 2);
  Check("80 15-MAR-01 12:34 003 N0CALL * 599 017 91N23E", 3);
  Check("80 15-MAR-01 12:34 004 N0CALL * 599 017 43N181W", 4);
  EXPECT_EQ(Console(),
            "Warning: invalid coordinates (91n23o) in line 3\n"
            "Warning: invalid coordinates (43n181w) in line 4\n");
  EXPECT_EQ(log_.warnings, 2);
  EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(LogReaderTest, LayoutOneNumbersTheStoredQsos) {
  Check("3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E", 1);
  Check("14.025 15-03-2001 12:35 DL1ABC 599 599 005 50N10E", 2);
  Check("14 15-03-2001 12:36 DL1ABC 599 042 005 50N10E", 3);
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:36:00 Freq=14 Call=DL1ABC my1=2 ur1=5 ur2=50 "
                          "ur3=10 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, OtherLayoutsKeepTheSentSerial) {
  settings_.log_type = 2;
  Check("80 15-MAR-01 12:34 007 N0CALL * 599 017 33S70W", 1);
  Check("30 15-MAR-01 12:35 008 DL1ABC * 599 005 50N10E", 2);
  Check("40 15-MAR-01 12:36 009 DL1ABC * 599 005 50N10E", 3);
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=7 ur1=17 "
                          "ur2=-33 ur3=-70 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:36:00 Freq=7 Call=DL1ABC my1=9 ur1=5 ur2=50 "
                          "ur3=10 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, SpecialStationAndLongCalls) {
  settings_.special_alias = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  Check("3.5 15-03-2001 12:34 abcdefghijklmnopqrstuvwxyz 599 599 017 55N37E", 1);
  Check("3.5 15-03-2001 12:35 ABCDEFGHIJKLMNOPQRSTUV 599 599 017 55N37E", 2);
  Check("3.5 15-03-2001 12:36 N0CALL 599 599 017 55N37E", 3);
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=ZELK my1=1 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:35:00 Freq=3.5 Call=ABCDEFGHIJKLMNOPQRST "
                          "my1=2 ur1=17 ur2=55 ur3=37 point=0 remark=0",
                          "Nr=3 Time=2001-03-15 12:36:00 Freq=3.5 Call=N0CALL my1=3 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, TimeOffsetCountsSeconds) {
  settings_.time_offset = 3600;
  Check(kLayout1Line, 1);
  settings_.time_offset = 1;
  Check(kLayout1Line, 2);
  settings_.time_offset = -86400;
  Check(kLayout1Line, 3);
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 13:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:34:01 Freq=3.5 Call=N0CALL my1=2 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=3 Time=2001-03-14 12:34:00 Freq=3.5 Call=N0CALL my1=3 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, ReadsWholeLog) {
  testing::TempFolder folder;
  folder.Write("zelk.in",
               "\n"
               "3.5 15-03-2001 12:34 n0call 599 599 017 55n37e\r\n"
               "\r\n"
               "   \n"
               ";comment\n"
               "3.5 15-03-2001 12:34 N0CALL 599 599 017\0 55N37E\n"  // a NUL ends the line
               "\0\0\n"
               "14 15-03-2001 12:35 DL1ABC 599 599 005 50N10E"s);
  settings_.input_file = folder.File("ZELK.IN");
  Read();
  EXPECT_EQ(Console(), "Skip because of invalid data. Line(s):\n  4,   5,   6,   7, ");
  EXPECT_EQ(log_.input_missing, 0);
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:35:00 Freq=14 Call=DL1ABC my1=2 ur1=5 ur2=50 "
                          "ur3=10 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, LogOfLineEndsOnlyStoresNothing) {
  testing::TempFolder folder;
  folder.Write("ZELK.IN", "\n\r\n\n\x1a"s + kLayout1Line + "\n");
  settings_.input_file = folder.File("ZELK.IN");
  Read();
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(Stored().empty());
}

TEST_F(LogReaderTest, LongLogKeepsItsNumbering) {
  constexpr int32_t kLines = 40006;
  constexpr int32_t kBadLine = 40005;
  std::string log;
  for (int32_t line_number = 1; line_number <= kLines; ++line_number) {
    log += line_number == kBadLine ? "x" : kLayout1Line;
    log += "\r\n";
  }
  testing::TempFolder folder;
  folder.Write("ZELK.IN", log);
  settings_.input_file = folder.File("ZELK.IN");
  Read();
  EXPECT_EQ(Console(), "Skip because of invalid data. Line(s):\n40005, ");
  EXPECT_EQ(log_.qso_counter, kLines - 1);
  std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), static_cast<size_t>(kLines - 1));
  EXPECT_EQ(stored.back(),
            "Nr=40005 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=40005 ur1=17 ur2=55 "
            "ur3=37 point=0 remark=0");
}

TEST_F(LogReaderTest, MissingLog) {
  testing::TempFolder folder;
  settings_.input_file = folder.File("NOWHERE.IN");
  Read();
  EXPECT_EQ(Console(), "File " + folder.File("NOWHERE.IN") + " cannot be found.\n");
  EXPECT_EQ(log_.input_missing, 1);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace zelk

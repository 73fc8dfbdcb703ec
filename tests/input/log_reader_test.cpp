/*
 * Checks how log lines become stored QSO records, skip reports and coordinate warnings. Single
 * lines go straight to CheckLine, whole files through ReadLog, and both work on the same kind of
 * context of settings, tables, date fields and counters. A recording reporter turns the callbacks
 * into text, which the tests compare along with the counters and a dump of the database table. The
 * counters and records live as long as a test's fixture, so the lines of one test build on each
 * other, and settings must be changed before the call they are meant for.
 */
#include "input/log_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/qso_tables.h"
#include "support/temp_folder.h"
#include "tables/work_tables.h"

namespace zelk {
namespace {

using namespace std::string_literals;

constexpr char kLayout1Line[] = "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E";
// The "*" is the optional marker token; it shifts the report, serial and position behind it by
// one.
constexpr char kLayout2Line[] = "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E";

// Writes each event of the log reader as one short line: "skip 3: <first fault>",
// "warn 13 95n23o 95N23O", "stored 13 Nr=1", "missing NAME".
class RecordingReporter : public LogReporter {
 public:
  void LogMissing(const std::string& name) override { events += "missing " + name + "\n"; }
  // Only the first fault is written, so a line with several faults still gives a single event.
  void SkippedLine(int32_t line_number, std::string_view, const LineVerdict& verdict) override {
    events += "skip " + std::to_string(line_number) + ": " +
              DescribeProblem(verdict.first(), verdict) + "\n";
  }
  // Both forms of the position are recorded: the reader's lower-case text, in which east is "o",
  // and the characters from the line, already in upper case. 91N23E gives "91n23o 91N23E".
  void CoordinateWarning(int32_t line_number, const std::string& coordinate_text,
                         std::string_view position, const QsoRecord&) override {
    events += "warn " + std::to_string(line_number) + " " + coordinate_text + " " +
              std::string(position) + "\n";
  }
  // Stored QSOs go to a string of their own, so a test can compare the skips and warnings without
  // listing every accepted line.
  void QsoStored(int32_t line_number, const QsoRecord& qso) override {
    char text[64];
    // %g keeps six significant digits, so a number like 40005 is written in full, but from 1000000
    // on it would turn into 1e+06.
    std::snprintf(text, sizeof text, "stored %d Nr=%g\n", line_number, qso.Nr);
    stored += text;
  }

  std::string events;  // all but the stored QSOs
  std::string stored;
};

// A run's log-input state over real work tables, with the reader's events recorded.
class LogReaderTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on tables that were
  // not set up.
  void SetUp() override { ASSERT_TRUE(SetUpWorkTables(engine_, tables_).ok()); }

  // Built anew for each call from the fixture's members. The counters in log_ therefore carry on
  // from call to call, and a setting changed between two calls counts from the next one.
  LogReaderContext Context() {
    return {settings_, engine_, tables_.database, date_time_, coordinates_, log_, reporter_};
  }
  void Check(std::string line, int32_t line_number) {
    LogReaderContext context = Context();
    CheckLine(line, line_number, context);
  }
  // Reads the file named by settings_.input_file, which the test must set first.
  LogOutcome Read() {
    LogReaderContext context = Context();
    return ReadLog(context);
  }
  std::string Events() const { return reporter_.events; }

  // The `database` records in key order, one line each.
  std::vector<std::string> Stored() { return testing::DumpQsos(engine_, tables_.database); }

  // The default log type is 1; tests of other layouts set log_type before their first line.
  RunSettings settings_;
  Engine engine_;
  WorkTables tables_;
  DateTimeState date_time_;
  CoordinateParser coordinates_;
  LogState log_;
  RecordingReporter reporter_;
};

// Runs all cases through one fixture, switching the log type from case to case, and judges each
// line by how far it moves the two counters.
TEST_F(LogReaderTest, AcceptsOrRejectsEachLine) {
  struct Case {
    int16_t log_type;
    const char* line;
    bool accepted;
  };
  // Cases sit on both sides of a limit where there is one: 14.005 is 0.005 MHz from 14 and passes,
  // 14.025 is 0.025 away and fails. The date 15-03 has no year, which leaves year 0 in layout 1
  // and is refused, while layout 9 adds 2000 and accepts it.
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
    // The counters run on through all cases, so each line is compared with the values just before
    // it.
    int32_t skipped = log_.skipped_lines;
    int32_t stored = log_.qso_counter;
    Check(c.line, ++line_number);
    // Exactly one of the two counters must move, by one: a line is either skipped or stored.
    EXPECT_EQ(log_.skipped_lines, skipped + (c.accepted ? 0 : 1))
        << "log type " << c.log_type << ", line: " << c.line;
    EXPECT_EQ(log_.qso_counter, stored + (c.accepted ? 1 : 0))
        << "log type " << c.log_type << ", line: " << c.line;
  }
  // The counter must agree with the table itself. Several cases repeat the same QSO, so this also
  // shows that equal lines are each stored.
  EXPECT_EQ(Stored().size(), static_cast<size_t>(log_.qso_counter));
}

TEST_F(LogReaderTest, ReportsSkippedLinesWarningsAndStoredQsos) {
  // The single token "x" is taken as the frequency, which makes the date the first missing field:
  // 1 of 8.
  Check("x", 1);
  Check("x", 12);
  // Latitude 95 is out of range but well formed, so the line brings a warning and is stored all
  // the same.
  Check("3.5 15-03-2001 12:34 N0CALL 599 599 017 95n23o", 13);
  Check("x", 14);
  EXPECT_EQ(Events(),
            "skip 1: no date: the line has 1 of the 8 fields of log type 1\n"
            "skip 12: no date: the line has 1 of the 8 fields of log type 1\n"
            "warn 13 95n23o 95N23O\n"
            "skip 14: no date: the line has 1 of the 8 fields of log type 1\n");
  EXPECT_EQ(reporter_.stored, "stored 13 Nr=1\n");
  EXPECT_EQ(log_.skipped_lines, 3);
  EXPECT_EQ(log_.warnings, 1);
  EXPECT_EQ(Stored(), std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=95 "
                          "ur3=23 point=0 remark=0"});
}

TEST_F(LogReaderTest, WarnsOnlyBeyondNinetyAndOneEighty) {
  settings_.log_type = 2;
  // The limits themselves are still in range: 90 and 180 give no warning in either direction, 91
  // and 181 do.
  Check("80 15-MAR-01 12:34 001 N0CALL * 599 017 90N180E", 1);
  Check("80 15-MAR-01 12:34 002 N0CALL * 599 017 90S180W", 2);
  Check("80 15-MAR-01 12:34 003 N0CALL * 599 017 91N23E", 3);
  Check("80 15-MAR-01 12:34 004 N0CALL * 599 017 43N181W", 4);
  settings_.log_type = 5;  // the position follows the received serial in one token
  // The first three characters, 017, are the serial and 95N23E is the position, so the warning
  // must show the position without the serial.
  Check("80 15-MAR-01 12:34 005 N0CALL 01795N23E", 5);
  EXPECT_EQ(Events(), "warn 3 91n23o 91N23E\nwarn 4 43n181w 43N181W\nwarn 5 95n23o 95N23E\n");
  EXPECT_EQ(log_.warnings, 3);
  // All five lines are stored, the three with warnings included.
  EXPECT_EQ(Stored().size(), 5u);
}

TEST_F(LogReaderTest, LayoutOneNumbersTheStoredQsos) {
  Check("3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E", 1);
  // Rejected for its frequency, so it takes no number and the next line becomes Nr 2.
  Check("14.025 15-03-2001 12:35 DL1ABC 599 599 005 50N10E", 2);
  // The 042 in the sent serial's place is ignored: my1 becomes 2, the same as Nr.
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
  // South and west are stored as negative degrees, so 33S70W becomes -33 and -70.
  Check("80 15-MAR-01 12:34 007 N0CALL * 599 017 33S70W", 1);
  // Band 30 is rejected. The next QSO gets Nr 2 but keeps its sent serial 9, so my1 and Nr drift
  // apart here, unlike in layout 1.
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
  // The alias has 26 letters, more than the 20 that a stored call keeps. It must be compared with
  // the whole call: the 22-letter call below shares its first 20 letters and must not become ZELK.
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

// The offset is added to the time of the line and may carry into another day: -86400 moves 15
// March 12:34 to 14 March 12:34.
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
  EXPECT_EQ(Read(), LogOutcome::kRead);
  EXPECT_EQ(Events(),
            "skip 4: no frequency in MHz: the line has 0 of the 8 fields of log type 1\n"
            "skip 5: a comment line (it begins with \";\")\n"
            "skip 6: no position: the line has 7 of the 8 fields of log type 1\n"
            "skip 7: no frequency in MHz: the line has 0 of the 8 fields of log type 1\n");
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17 ur2=55 "
                          "ur3=37 point=0 remark=0",
                          "Nr=2 Time=2001-03-15 12:35:00 Freq=14 Call=DL1ABC my1=2 ur1=5 ur2=50 "
                          "ur3=10 point=0 remark=0",
                      }));
}

TEST_F(LogReaderTest, LogOfLineEndsOnlyStoresNothing) {
  testing::TempFolder folder;
  // The Ctrl-Z ends the log, so the valid line behind it must not be stored.
  folder.Write("ZELK.IN", "\n\r\n\n\x1a"s + kLayout1Line + "\n");
  settings_.input_file = folder.File("ZELK.IN");
  Read();
  EXPECT_EQ(Events(), "");
  EXPECT_TRUE(Stored().empty());
}

TEST_F(LogReaderTest, LongLogKeepsItsNumbering) {
  // More lines than a signed 16-bit number can count (32767), so a line number, Nr or my1 held in
  // 16 bits would show up as wrong.
  constexpr int32_t kLines = 40006;
  // The bad line is the last but one, so the final line, 40006, is stored as Nr 40005 and the two
  // counts can be told apart.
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
  EXPECT_EQ(Events(), "skip 40005: no date: the line has 1 of the 8 fields of log type 1\n");
  EXPECT_EQ(log_.qso_counter, kLines - 1);
  std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), static_cast<size_t>(kLines - 1));
  EXPECT_EQ(stored.back(),
            "Nr=40005 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=40005 ur1=17 ur2=55 "
            "ur3=37 point=0 remark=0");
}

// One run's log-input state, for tests that need two of them.
struct ReaderRun {
  // Refers to this run's own members, so two runs share no counters, tables or date fields.
  LogReaderContext Context() {
    return {settings, engine, tables.database, date_time, coordinates, log, reporter};
  }

  RunSettings settings;
  Engine engine;
  WorkTables tables;
  DateTimeState date_time;
  CoordinateParser coordinates;
  LogState log;
  RecordingReporter reporter;
};

// A log whose dates and frequencies repeat, change, turn bad and come back, read whole (the
// reader remembers the last good date and frequency) and line by line by another run (each
// line on its own): the same events, the same records and the same date fields at the end.
TEST(LogReaderDatesTest, RemembersDatesAndFrequenciesAsIfEachLineWereReadAlone) {
  struct Case {
    int16_t log_type;
    std::vector<const char*> dates;
    std::vector<const char*> frequencies;
    const char* line;  // "%s" for the frequency, then for the date (the other way in layout 7)
  };
  // The lists mix repeats, other spellings of the same value (3.5 and 3.500, 15-03-2001 and
  // 15-3-2001) and near misses. The last two dates of layout 1 differ only in their final digit,
  // so comparing just the start of the text would give the wrong year. Bad values come twice in a
  // row, as 99999 does, since each of those lines must report its fault again.
  const Case cases[] = {
      {1,
       {"15-03-2001", "15-03-2001", "31-04-2001", "15-03-2001", "15-3-2001", "15-03-99999",
        "15-03-2001", "16-03-2001", "0-03-2001", "16-03-2001", "15-03-01", "16-03-2002",
        "16-03-0002001", "16-03-0002002", "16-03-000000000002002", "16-03-000000000002003"},
       {"3.5", "3.5", "3.500", "14.005", "14.005", "3.5", "1e400", "3.5000001", "3.5", "7",
        "21.3456789", "21.3456789", "21.3"},
       "%s %s 12:34 N0CALL 599 599 017 55N37E"},
      {2,
       {"15-MAR-01", "15-MAR-01", "15-MARCH-01", "15-MAR-01", "29-FEB-01", "15-MAR-01", "16-MAR-01",
        "16-MAR-70000"},
       {"80", "80", "8", "30", "99999", "99999", "80", "40", "40", "080"},
       "%s %s 12:34 001 N0CALL * 599 017 55N37E"},
      {6,
       {"15/03/01", "15/03/01", "15-03-01", "15/03/01"},
       {"80", "160", "80"},
       "%s CW %s 1234 001 N0CALL 599 017 55N37E"},
      {7,
       {"15-MAR-01"},
       {"3512", "3512", "40000", "40000", "3512", "14001", "3450"},
       "%s 1234 001 %s N0CALL 599 017 55N37E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("log type " + std::to_string(c.log_type));
    std::string log;
    std::vector<std::string> lines;
    // The two lists turn at their own lengths, so the pairs keep changing. Layout 6 has 4 dates
    // and 3 frequencies: 12 lines bring every pair, and the 36 lines do so three times. Layout 2
    // has 8 and 10, whose pairs repeat after 40 lines, so only half of the 80 pairs occur.
    for (size_t i = 0; i < 3 * c.dates.size() * c.frequencies.size(); ++i) {
      char line[128];
      const char* frequency = c.frequencies[i % c.frequencies.size()];
      const char* date = c.dates[i % c.dates.size()];
      // Layout 7 has the date first. The swap fits the values to the order of the format, so from
      // here on each name holds the other value.
      if (c.log_type == 7) std::swap(frequency, date);
      // The case's line serves as the format, so it must hold exactly two "%s".
      std::snprintf(line, sizeof line, c.line, frequency, date);
      lines.push_back(line);
      log += lines.back() + "\r\n";
    }
    testing::TempFolder folder;
    folder.Write("ZELK.IN", log);

    ReaderRun whole, alone;
    ASSERT_TRUE(SetUpWorkTables(whole.engine, whole.tables).ok());
    ASSERT_TRUE(SetUpWorkTables(alone.engine, alone.tables).ok());
    whole.settings.log_type = alone.settings.log_type = c.log_type;
    whole.settings.input_file = folder.File("ZELK.IN");
    LogReaderContext whole_context = whole.Context();
    ASSERT_EQ(ReadLog(whole_context), LogOutcome::kRead);
    LogReaderContext alone_context = alone.Context();
    for (size_t i = 0; i < lines.size(); ++i) {
      // No generated line is empty and each ends in one line feed, so i + 1 is the number that the
      // whole read gives the same line.
      CheckLine(lines[i], static_cast<int32_t>(i + 1), alone_context);
    }

    EXPECT_EQ(whole.reporter.events, alone.reporter.events);
    EXPECT_EQ(whole.reporter.stored, alone.reporter.stored);
    EXPECT_EQ(testing::DumpQsos(whole.engine, whole.tables.database),
              testing::DumpQsos(alone.engine, alone.tables.database));
    // The date fields must match too: taking over a remembered date has to leave the same state
    // behind as parsing it again.
    EXPECT_EQ(whole.date_time.day_number, alone.date_time.day_number);
    EXPECT_EQ(whole.date_time.date.day, alone.date_time.date.day);
    EXPECT_EQ(whole.date_time.date.month, alone.date_time.date.month);
    EXPECT_EQ(whole.date_time.date.year, alone.date_time.date.year);
    // Both outcomes must occur in each case, otherwise two runs that stored nothing or skipped
    // nothing would agree without proving much.
    EXPECT_NE(whole.log.skipped_lines, 0);
    EXPECT_NE(whole.log.qso_counter, 0);
  }
}

TEST_F(LogReaderTest, MissingLog) {
  testing::TempFolder folder;
  // The folder is empty, so opening fails; the event must carry the name just as the settings give
  // it.
  settings_.input_file = folder.File("NOWHERE.IN");
  EXPECT_EQ(Read(), LogOutcome::kMissing);
  EXPECT_EQ(Events(), "missing " + folder.File("NOWHERE.IN") + "\n");
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace zelk

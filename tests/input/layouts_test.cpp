/*
 * Feeds log lines in layouts 1 to 9 to ParseLayout and compares what it leaves in the QSO record
 * and the date fields with expected text. In the table tests, Parse runs one line against fresh
 * objects and Dump flattens the verdict and values into a string, so one comparison covers them
 * all. The token test goes through LayoutValues instead and looks at the raw text taken for each
 * value. The test of lines that leave values alone seeds its record first, and the last test takes
 * its expected values from the C library's own scans.
 */
#include "input/layouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace zelk {
namespace {

// The verdict, the date fields, the moment that Time stands for, and the other values a
// layout fills: "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ...".
std::string Dump(bool ok, const QsoRecord& qso, const DateFields& date) {
  // The date is printed twice from two sources: the fields as read, and the calendar day packed
  // into qso.Time. They can differ: a year field of 0 shows as 1900 in Time, and a Time that holds
  // no day shows as 0000-00-00 while the clock part still prints.
  DateTimeState when;
  SplitTimeValue(qso.Time, when);
  char text[256];
  // %g drops trailing zeros and leading ones, so serial 001 prints as 1 and 17.5 stays 17.5; the
  // expected strings depend on this format to the last space.
  std::snprintf(text, sizeof text,
                "%s Freq=%g date=%d/%d/%d Time=%04d-%02d-%02d %02d:%02d Call=%s my1=%g ur1=%g "
                "ur=%g,%g",
                ok ? "ok" : "rejected", qso.Freq, date.day, date.month, date.year, when.date.year,
                when.date.month, when.date.day, when.clock.hours_int, when.clock.minutes_int,
                qso.Call.c_str(), qso.my1, qso.ur1, qso.ur2, qso.ur3);
  return text;
}

std::string Parse(int log_type, std::string_view line) {
  // The objects are new for each line, so a value that the parser does not fill shows as 0 instead
  // of one left by an earlier line.
  QsoRecord qso;
  DateTimeState date_time;
  CoordinateParser coordinates;
  LineVerdict verdict;
  bool ok = ParseLayout(log_type, line, {qso, date_time, coordinates}, verdict);
  // The return value and the verdict must tell the same story; this holds for each line that goes
  // through here, whatever text the caller expects.
  EXPECT_EQ(ok, verdict.valid()) << line;
  return Dump(ok, qso, date_time.date);
}

// The expected text is in the format of whichever dump the test uses: Dump's for lines passed to
// ExpectParses, the token listing for ValuesAreReadFromTheirTokens.
struct Case {
  int log_type;
  const char* line;
  const char* expected;
};

void ExpectParses(const Case& c) {
  EXPECT_EQ(Parse(c.log_type, c.line), c.expected)
      << "layout " << c.log_type << ", line: " << c.line;
}

// One result shared by lines that spell the same contact differently: band 80, 3.5 MHz and 3512
// kHz all come out as Freq 3.5, and 15-MAR-01, 15/03/01 and 15-03-01 as the same day.
constexpr char kExampleValues[] =
    "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37";

TEST(LayoutsTest, ExampleOfEveryLayout) {
  static const Case kCases[] = {
      // Layout 1 leaves my1 to the line check.
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=0 ur1=17 ur=55,37"},
      {2, "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E", kExampleValues},
      {2, "80 15-MAR-01 12:34 001 N0CALL 599 017 55N37E", kExampleValues},
      {3, "15-MAR-01 1234 599 001 80 N0CALL 017 55N37E", kExampleValues},
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017 55N37E", kExampleValues},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E", kExampleValues},
      {5, "80 15-MAR-01 12:34 001 N0CALL 01755N37E", kExampleValues},
      {6, "80 CW 15/03/01 1234 001 N0CALL 599 017 55N37E", kExampleValues},
      {7, "15-MAR-01 1234 001 3512 N0CALL 599 017 55N37E", kExampleValues},
      {8, "80 CW 15/03/01 1234 N0CALL 001 599 017 55N37E", kExampleValues},
      {9, "15-03-01 12:34 CW 3.5 N0CALL 001 017 55N37E", kExampleValues},
  };
  for (const Case& c : kCases) ExpectParses(c);
}

// Where each layout reads its values: "field=token (number)", the frequency with its field's
// name; the marker of layouts 2 and 4 moves the tokens after it only where it is there.
TEST(LayoutsTest, ValuesAreReadFromTheirTokens) {
  // Prints the tokens as text, before any conversion, so 001 keeps its zeros. A token number
  // counts from 1 and is the place in the full layout, not in the line: without the marker of
  // layout 2, 017 is the seventh token written but is still numbered 8. Number 0 with empty text
  // means that the layout gives no such value, as my1 in layout 1.
  const auto dump = [](int log_type, const char* line) {
    const LineValues v = LayoutValues(log_type, line);
    const auto at = [](std::string_view token, size_t number) {
      return std::string(token) + " (" + std::to_string(number) + ")";
    };
    return std::string(v.frequency_field) + "=" + at(v.frequency, v.frequency_number) +
           " date=" + at(v.date, v.date_number) + " time=" + std::string(v.time) +
           " call=" + std::string(v.call) + " my1=" + at(v.my1, v.my1_number) +
           " ur1=" + at(v.ur1, v.ur1_number) + " position=" + std::string(v.position);
  };
  // In layout 5 the serial and the position share token 6, so 01755N37E is listed as ur1=017 (6)
  // and position=55N37E.
  static const Case kCases[] = {
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E",
       "frequency in MHz=3.5 (1) date=15-03-2001 (2) time=12:34 call=N0CALL my1= (0) "
       "ur1=017 (7) position=55N37E"},
      {2, "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E",
       "band=80 (1) date=15-MAR-01 (2) time=12:34 call=N0CALL my1=001 (4) ur1=017 (8) "
       "position=55N37E"},
      {2, "80 15-MAR-01 12:34 001 N0CALL 599 017 55N37E",
       "band=80 (1) date=15-MAR-01 (2) time=12:34 call=N0CALL my1=001 (4) ur1=017 (8) "
       "position=55N37E"},
      {3, "15-MAR-01 1234 599 001 80 N0CALL 017 55N37E",
       "band=80 (5) date=15-MAR-01 (1) time=1234 call=N0CALL my1=001 (4) ur1=017 (7) "
       "position=55N37E"},
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017 55N37E",
       "band=80 (1) date=15-MAR-01 (2) time=12:34 call=N0CALL my1=001 (4) ur1=017 (7) "
       "position=55N37E"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E",
       "band=80 (1) date=15-MAR-01 (2) time=12:34 call=N0CALL my1=001 (4) ur1=017 (7) "
       "position=55N37E"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 01755N37E",
       "band=80 (1) date=15-MAR-01 (2) time=12:34 call=N0CALL my1=001 (4) ur1=017 (6) "
       "position=55N37E"},
      {6, "80 CW 15/03/01 1234 001 N0CALL 599 017 55N37E",
       "band=80 (1) date=15/03/01 (3) time=1234 call=N0CALL my1=001 (5) ur1=017 (8) "
       "position=55N37E"},
      {7, "15-MAR-01 1234 001 3512 N0CALL 599 017 55N37E",
       "frequency in kHz=3512 (4) date=15-MAR-01 (1) time=1234 call=N0CALL my1=001 (3) "
       "ur1=017 (7) position=55N37E"},
      {8, "80 CW 15/03/01 1234 N0CALL 001 599 017 55N37E",
       "band=80 (1) date=15/03/01 (3) time=1234 call=N0CALL my1=001 (6) ur1=017 (8) "
       "position=55N37E"},
      {9, "15-03-01 12:34 CW 3.5 N0CALL 001 017 55N37E",
       "frequency in MHz=3.5 (4) date=15-03-01 (1) time=12:34 call=N0CALL my1=001 (6) "
       "ur1=017 (7) position=55N37E"},
  };
  for (const Case& c : kCases) EXPECT_EQ(dump(c.log_type, c.line), c.expected) << c.line;
}

// Each of these lines is accepted by ParseLayout, even those with Freq 0, because an unknown band
// is a matter for the later line check and not for the reading of the layout.
TEST(LayoutsTest, WrittenForms) {
  // Some results worked through: time 934 splits into pairs 93 and 4, and 93 hours are 3 days and
  // 21 hours, hence the 18th at 21:04. Year 2001 in layout 4 becomes 2000 + 2001 = 4001. In layout
  // 5, 1755N37E is cut after three characters into serial 175 and position 5N37E, and -1255N37E
  // into -12 and 55N37E.
  static const Case kCases[] = {
      // Tokens beyond the layout's are ignored; without the marker token 9 of layout 2 is.
      {2, "80 15-MAR-01 12:34 001 N0CALL 599 017 55N37E IGNORED", kExampleValues},
      {3, "15-MAR-01 1234 599 001 80 N0CALL 017 55N37E EXTRA TOKENS", kExampleValues},
      // A band or kilohertz figure outside the table gives Freq 0 for the line check.
      {4, "30 15-MAR-01 12:34 001 N0CALL * 017 55N37E",
       "ok Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {7, "15-MAR-01 1234 001 3450 N0CALL 599 017 55N37E",
       "ok Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {7, "15-MAR-01 1234 001 7200 N0CALL 599 017 55N37E",
       "ok Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {7, "15-MAR-01 1234 001 29799 N0CALL 599 017 55N37E",
       "ok Freq=28 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {7, "15-MAR-01 1234 001 1800 N0CALL 599 017 55N37E",
       "ok Freq=1.8 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      // Years: layouts 2 to 9 add 2000, layout 1 takes the year as written.
      {4, "80 15-MAR 12:34 001 N0CALL * 017 55N37E",
       "ok Freq=3.5 date=15/3/2000 Time=2000-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {9, "15-03 12:34 CW 3.5 N0CALL 001 017 55N37E",
       "ok Freq=3.5 date=15/3/2000 Time=2000-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {1, "3.5 15-03 12:34 N0CALL 599 599 017 55N37E",
       "ok Freq=3.5 date=15/3/0 Time=1900-03-15 12:34 Call=N0CALL my1=0 ur1=17 ur=55,37"},
      {4, "80 15-MAR-2001 12:34 001 N0CALL * 017 55N37E",
       "ok Freq=3.5 date=15/3/4001 Time=4001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      // Hours and minutes are not limited.
      {3, "15-MAR-01 934 599 001 80 N0CALL 017 55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-18 21:04 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {4, "80 15-MAR-01 12:75 001 N0CALL * 017 55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 13:15 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      // Serial numbers: decimal, read from the start of the token.
      {4, "80 15-MAR-01 12:34 17.5 N0CALL * 17.5 55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=17.5 ur1=17.5 ur=55,37"},
      {4, "80 15-MAR-01 12:34 A17 N0CALL * 017A 55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=0 ur1=17 ur=55,37"},
      // Layout 5: exactly three characters of integer serial, the rest is the position.
      {5, "80 15-MAR-01 12:34 001 N0CALL 1755N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=175 ur=5,37"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 17.55N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {5, "80 15-MAR-01 12:34 001 N0CALL -1255N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=-12 ur=55,37"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 00055N37E",
       "ok Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=0 ur=55,37"},
      // Only a ";" in the first column makes a comment; this line is parsed.
      {2, "  ;80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E",
       "ok Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
  };
  for (const Case& c : kCases) ExpectParses(c);
}

// Times close to the forms 12:34 and 1234, which are read straight, and those forms with
// bytes that are no digit in their places: as the scans read them.
TEST(LayoutsTest, TimesNearTheCommonFormsAsScanned) {
  // The clock is the expected HH:MM after minutes above 59 have carried into the hours.
  struct TimeCase {
    int log_type;  // 1: hours and minutes split by a colon; 3: four digits
    const char* time;
    const char* clock;
  };
  // Minutes carry: 1:234 is 1 hour and 234 minutes, so 04:54, and 12:345 gives 17:45. A stray byte
  // ends the number before it, and in layout 1 the minutes then stay 0, as in 1A:34. Literals with
  // \xb9 before a digit are split in two because a hex escape takes in every hex digit that
  // follows it.
  static const TimeCase kCases[] = {
      {1, "12:34", "12:34"},
      {1, "00:00", "00:00"},
      {1, "23:59", "23:59"},
      {1, "1:234", "04:54"},
      {1, "12:3A", "12:03"},
      {1, "12:345", "17:45"},
      {1, "1A:34", "01:00"},
      {1, "12;34", "12:00"},
      {1, "+1:34", "01:34"},
      {1, "12/34", "12:00"},
      {1, "1\xb9:34", "01:00"},
      {1,
       "12:\xb9"
       "4",
       "12:00"},
      {1, "12::4", "12:04"},
      {1, "0012", "12:00"},
      {3, "1234", "12:34"},
      {3, "0000", "00:00"},
      {3, "12345", "12:34"},
      {3, "12A4", "12:00"},
      {3, "1/34", "01:34"},
      {3, "12:4", "12:00"},
      {3,
       "1\xb9"
       "34",
       "01:34"},
      {3, "123", "12:03"},
      {3, "9", "09:00"},
      {3, "+134", "01:34"},
  };
  for (const TimeCase& c : kCases) {
    // The time goes in as token 3 of layout 1 or token 2 of layout 3, with good values all around
    // it, so only the clock can vary.
    const std::string line =
        c.log_type == 1 ? "3.5 15-03-2001 " + std::string(c.time) + " N0CALL 599 599 017 55N37E"
                        : "15-MAR-01 " + std::string(c.time) + " 599 001 80 N0CALL 017 55N37E";
    const std::string dumped = Parse(c.log_type, line);
    // The date can be part of the search text because no case here carries past midnight.
    const size_t at = dumped.find("Time=2001-03-15 ");
    // The test has to stop here when the text is absent: npos + 16 wraps round to 15, and the
    // comparison below would then look at unrelated characters.
    ASSERT_NE(at, std::string::npos) << line << ": " << dumped;
    // The text found is 16 characters long, and HH:MM takes the next 5.
    EXPECT_EQ(dumped.substr(at + 16, 5), c.clock) << "layout " << c.log_type << ", line: " << line;
  }
}

// A bad value rejects the line but does not stop the reading: the expected texts still hold the
// call, the serials and whatever else could be read. With a refused date, Time keeps only the
// clock part.
TEST(LayoutsTest, BadValuesRejectTheLine) {
  // The 16-bit limit also applies after 2000 is added to the year: 31000 fits by itself, but 33000
  // is above 32767, so the year becomes 0 and Time shows 1900. Hours of 40000 count as 0 while the
  // 34 minutes beside them are kept.
  static const Case kCases[] = {
      // MARCH is no month name, and the calendar refuses month 0.
      {4, "80 15-MARCH-01 12:34 001 N0CALL * 017 55N37E",
       "rejected Freq=3.5 date=15/0/2001 Time=0000-00-00 12:34 Call=N0CALL my1=1 ur1=17 "
       "ur=55,37"},
      {9, "31-04-01 12:34 CW 3.5 N0CALL 001 017 55N37E",
       "rejected Freq=3.5 date=31/4/2001 Time=0000-00-00 12:34 Call=N0CALL my1=1 ur1=17 "
       "ur=55,37"},
      // Integers beyond 16 bits count as 0.
      {4, "99999 15-MAR-01 12:34 001 N0CALL * 017 55N37E",
       "rejected Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {7, "15-MAR-01 1234 001 40000 N0CALL 599 017 55N37E",
       "rejected Freq=0 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {4, "80 15-MAR-31000 12:34 001 N0CALL * 017 55N37E",
       "rejected Freq=3.5 date=15/3/0 Time=1900-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      {6, "80 CW 15/99999/01 1234 001 N0CALL 599 017 55N37E",
       "rejected Freq=3.5 date=15/0/2001 Time=0000-00-00 12:34 Call=N0CALL my1=1 ur1=17 "
       "ur=55,37"},
      {4, "80 15-MAR-01 40000:34 001 N0CALL * 017 55N37E",
       "rejected Freq=3.5 date=15/3/2001 Time=2001-03-15 00:34 Call=N0CALL my1=1 ur1=17 ur=55,37"},
      // Positions without two numbers and two words.
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017 43N",
       "rejected Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=43,0"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 017",
       "rejected Freq=3.5 date=15/3/2001 Time=2001-03-15 12:34 Call=N0CALL my1=1 ur1=17 ur=0,0"},
  };
  for (const Case& c : kCases) ExpectParses(c);
}

// A comment or a missing token rejects the line before any value is read, so the QSO
// record and the date fields keep what the previous line left.
TEST(LayoutsTest, CommentOrMissingTokenLeavesValues) {
  struct BadLine {
    int log_type;
    const char* line;
  };
  static const BadLine kLines[] = {
      {2, ";80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017"},           // no marker: token 8 moves to empty
      {2, "80 15-MAR-01 12:34 001 N0CALL * 017 55N37E"},  // marker, so token 9 is missing
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017"},
      {5, "80 15-MAR-01 12:34 001 N0CALL"},
      {9, ""},
      {3, "   "},
  };
  for (const BadLine& bad : kLines) {
    QsoRecord qso;
    // These old values differ from anything that the lines below could give (N0CALL, 3.5,
    // 15/3/2001), so a single early write would show up in the dump.
    qso.Call = "OLD";
    qso.Freq = 7;
    DateTimeState date_time;
    date_time.date = {1, 2, 2003};
    CoordinateParser coordinates;
    LineVerdict verdict;
    EXPECT_FALSE(ParseLayout(bad.log_type, bad.line, {qso, date_time, coordinates}, verdict))
        << "layout " << bad.log_type << ", line: " << bad.line;
    // The verdict was checked just above, so a fixed false is passed. Time prints as zeros because
    // only the date fields were seeded, not qso.Time.
    EXPECT_EQ(Dump(false, qso, date_time.date),
              "rejected Freq=7 date=1/2/2003 Time=0000-00-00 00:00 Call=OLD my1=0 ur1=0 ur=0,0")
        << "layout " << bad.log_type << ", line: " << bad.line;
  }
}

// Time and serial tokens read as scanf reads them: "%d%d" with the colons blanked out (or
// "%d" on each pair of four digits) for the time, strtof for the serial; an integer beyond 16
// bits counts as 0. A table of awkward tokens, then a seeded sweep over short ones.
TEST(LayoutsTest, ReadsTimesAndSerialsAsTheLibraryScans) {
  // The zeros are the result for a part that the scan does not reach.
  struct Expected {
    int hours = 0, minutes = 0;
  };
  // Needed for the colon form only, where 9:99999 must give 0 minutes; the four-digit form reads
  // two characters at a time and cannot pass 99.
  const auto fit = [](long value) { return value >= INT16_MIN && value <= INT16_MAX ? value : 0; };
  const auto colon_time = [&](std::string token) {
    for (char& c : token) c = c == ':' ? ' ' : c;
    Expected time;
    long hours = 0, minutes = 0;
    // The tokens used here have at most seven characters, so each number fits a long and the scan
    // cannot overflow. A token of nothing but colons becomes blanks and returns EOF, which is
    // below 1 and leaves both parts 0; 12+3 reads as 12 and 3, since a sign starts a new number.
    const int read = std::sscanf(token.c_str(), "%ld%ld", &hours, &minutes);
    if (read >= 1) time.hours = static_cast<int>(fit(hours));
    if (read == 2) time.minutes = static_cast<int>(fit(minutes));
    return time;
  };
  const auto four_digit_time = [](const std::string& token) {
    Expected time;
    std::sscanf(token.substr(0, 2).c_str(), "%d", &time.hours);
    // substr throws when its start lies past the end, so for a one-character token the start is
    // held at the size; the empty text then scans nothing and the minutes stay 0.
    std::sscanf(token.substr(std::min<size_t>(2, token.size()), 2).c_str(), "%d", &time.minutes);
    return time;
  };
  // Neither token may be empty or hold white space, or the later fields of the line would shift.
  // Layout 3 gets the serial twice, as my1 and as ur1.
  const auto check = [&](const std::string& time, const std::string& serial) {
    for (int log_type : {1, 3}) {
      const std::string line =
          log_type == 1
              ? "3.5 15-03-2001 " + time + " N0CALL 599 599 " + serial + " 55N37E"
              : "15-MAR-01 " + time + " 599 " + serial + " 80 N0CALL " + serial + " 55N37E";
      QsoRecord qso;
      DateTimeState date_time;
      CoordinateParser coordinates;
      LineVerdict verdict;
      // The result is not checked, since many of these tokens rightly reject the line; the values
      // are filled all the same, and they are what is compared.
      ParseLayout(log_type, line, {qso, date_time, coordinates}, verdict);
      const Expected expected = log_type == 1 ? colon_time(time) : four_digit_time(time);
      // The day number is taken from the parse itself, so only the clock part is under test. The
      // casts lose nothing, as both scans yield values within 16 bits.
      const double expected_time =
          ComposeTimeValue(date_time.day_number, static_cast<int16_t>(expected.hours),
                           static_cast<int16_t>(expected.minutes), 0);
      // It has to be strtof, not strtod: the comparison is exact, and a fraction such as 0.1
      // rounded to float and widened is not the double 0.1.
      const double expected_serial = std::strtof(serial.c_str(), nullptr);
      // A failed ASSERT returns from this lambda only, so the loops that call it carry on with the
      // next pair of tokens.
      ASSERT_EQ(qso.Time, expected_time) << "layout " << log_type << ", line: " << line;
      ASSERT_EQ(qso.ur1, expected_serial) << "layout " << log_type << ", line: " << line;
      if (log_type == 3) {
        ASSERT_EQ(qso.my1, expected_serial) << "line: " << line;
      }
    }
  };
  static const char* const kTimes[] = {"12:34", "1:34",  "12:3",   "+1:34",  "-1:34", "12:-3",
                                       "00:00", "99:99", "12::34", "a2:34",  "12:3a", "1234",
                                       "12345", "-123",  "12+3",   "9:99999"};
  static const char* const kSerials[] = {"001", "999", "0",  "1.5",  "-01", "+01", "01A",
                                         "A01", "1e2", "00", "9999", ".5",  "1-2", "017.5"};
  // Every time is paired with every serial: 16 times 14 gives 224 pairs, each tried in both
  // layouts.
  for (const char* time : kTimes) {
    for (const char* serial : kSerials) check(time, serial);
  }
  // The fixed seed makes a failure come back when the same build is run again.
  std::mt19937 random(1734);
  const auto token = [&](const char* alphabet) {
    std::string text;
    // The length, 1 to 6, is drawn once before the loop starts, and it is at least 1 so that no
    // field vanishes from the line.
    for (size_t length = 1 + random() % 6; text.size() < length;) {
      text += alphabet[random() % std::char_traits<char>::length(alphabet)];
    }
    return text;
  };
  // Repeating a character in the alphabet makes it more frequent: the colon is 3 of the 16
  // characters for times, so more tokens have the hours and minutes form.
  for (int i = 0; i < 20000; ++i) check(token("0123456789:::+-A"), token("0123456789.+-A"));
}

}  // namespace
}  // namespace zelk

// The warnings of values that zelk takes but that are plainly wrong, each on a small log read
// by CheckLog as zelk-check reads it: the warnings and whole-file findings, with the caret.

#include "check/log_lint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/log_check.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

// Writes each warning and whole-file finding as "LINE code: message", then the token under
// the caret in brackets.
class WarningDump : public FindingSink {
 public:
  void Add(const Finding& finding) override {
    if (finding.severity != Severity::kWarning && finding.line != 0) return;
    text += std::to_string(finding.line) + " " + finding.code + ": " + finding.message;
    if (finding.caret_length != 0) {
      text += " [" + finding.quote.substr(finding.caret, finding.caret_length) + "]";
    }
    text += "\n";
  }
  std::string text;
};

std::string Warnings(int log_type, const std::string& log) {
  testing::TempFolder folder;
  folder.Write("contest.log", log);
  RunSettings settings;
  settings.input_file = folder.File("contest.log");
  settings.log_type = static_cast<int16_t>(log_type);
  CoordinateParser coordinates;
  WarningDump dump;
  CheckSummary summary;
  EXPECT_EQ(CheckLog(settings, coordinates, dump, summary), CheckOutcome::kChecked);
  return dump.text;
}

// A good line of each log type for the cases to follow.
constexpr char kGood4[] = "80 15-MAR-01 12:30 001 DL1AA 017 55N37E\n";

// A log of `log_type` and the warnings that it gets.
struct Case {
  int log_type;
  std::string log;
  const char* warnings;
};

void ExpectWarnings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Warnings(c.log_type, c.log), c.warnings) << c.log;
  }
}

TEST(LogLintTest, WarnsOfValuesThatZelkTakesWrongly) {
  ExpectWarnings({
      // Times: the colon missing where the layout writes one, or there where it writes none.
      {4, std::string(kGood4) + "80 15-MAR-01 1234 002 YU1AB 018 55N37E\n",
       "2 time-form: time 1234 is read as 1234:00; did you mean 12:34? [1234]\n"},
      {9, "15-03-01 934 CW 3.5 N0CALL 001 017 55N37E\n",
       "1 time-form: time 934 is read as 934:00; did you mean 9:34? [934]\n"},
      {1, "3.5 15-03-2001 12.34 N0CALL 599 599 017 55N37E\n",
       "1 time-form: time 12.34 is read as 12:00; log type 1 writes the time as 12:34 [12.34]\n"},
      {3, "15-MAR-01 12:34 599 001 80 N0CALL 017 55N37E\n",
       "1 time-form: time 12:34 is read as 12:00; did you mean 1234? [12:34]\n"},
      {7, "15-MAR-01 934 001 3512 N0CALL 599 017 55N37E\n",
       "1 time-form: time 934 is read as 93:04; did you mean 0934? [934]\n"},
      // Hours and minutes beyond the clock's.
      {4, std::string(kGood4) + "80 15-MAR-01 25:20 002 YU1AB 018 55N37E\n",
       "2 clock-range: time 25:20 is 25 hours and 20 minutes: zelk makes it 01:20 of the next "
       "day [25:20]\n"},
      {9, "15-03-01 12:75 CW 3.5 N0CALL 001 017 55N37E\n",
       "1 clock-range: time 12:75 is 12 hours and 75 minutes: zelk makes it 13:15 [12:75]\n"},
      {6, "80 CW 15/03/01 9900 001 N0CALL 599 017 55N37E\n",
       "1 clock-range: time 9900 is 99 hours and 0 minutes: zelk makes it 03:00, 4 days later "
       "[9900]\n"},
      {2, "80 15-MAR-01 -1:30 001 N0CALL 599 017 55N37E\n",
       "1 clock-range: time -1:30 is -1 hours and 30 minutes: zelk makes it 23:30 of the day "
       "before [-1:30]\n"},
      // Years of the other length; the year 4001 is far from the log's dates, but that the
      // year warning says.
      {4, std::string(kGood4) + "80 15-MAR-2001 12:31 002 YU1AB 018 55N37E\n",
       "2 year-digits: 15-MAR-2001 is read as the year 4001: log type 4 writes the year in two "
       "digits (01) [15-MAR-2001]\n"},
      {1, "3.5 15-03-01 12:34 N0CALL 599 599 017 55N37E\n",
       "1 year-digits: 15-03-01 is read as the year 1901: log type 1 writes the year in four "
       "digits (2001) [15-03-01]\n"},
      // Calls; the special station and its alias are calls.
      {4, std::string(kGood4) + "80 15-MAR-01 12:31 002 599 018 55N37E\n",
       "2 not-a-call: call 599 has no letter: is it an RST or a serial, or a field out of place? "
       "[599]\n"},
      {8, "80 CW 15/03/01 1234 CW 001 599 017 55N37E\n",
       "1 not-a-call: call CW has no digit: is it a mode or a name, or a field out of place? "
       "[CW]\n"},
      {4, std::string(kGood4) + "80 15-MAR-01 12:31 002 ZELK 018 55N37E\n", ""},
      // Serials.
      {4, std::string(kGood4) + "80 15-MAR-01 12:31 002 YU1AB 1.5 55N37E\n",
       "2 odd-serial: received serial 1.5 has a fraction: the listing shows 002 [1.5]\n"},
      {2, "80 15-MAR-01 12:34 12345 N0CALL 599 017 55N37E\n",
       "1 odd-serial: sent serial 12345 is beyond 9999: the listing shows 12345, which widens "
       "its line; is a field out of place? [12345]\n"},
      // A date far from the others.
      {4,
       std::string(kGood4) + "80 15-MAR-01 12:31 002 YU1AB 018 55N37E\n" +
           "80 18-MAR-01 12:31 003 YU1AC 019 55N37E\n" +
           "80 17-MAR-01 12:31 004 YU1AD 020 55N37E\n",
       "3 far-date: 18-MAR-01 (2001-03-18) is 3 days after 2001-03-15, the log's median date "
       "[18-MAR-01]\n"},
      // Fields after the last one read, with the marker and without it.
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017 55N37E 599  X\n",
       "1 extra-fields: 2 fields after the 8 that log type 4 reads: zelk ignores 599  X "
       "[599  X]\n"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E 599\n",
       "1 extra-fields: 1 field after the 7 that log type 4 reads: zelk ignores 599 [599]\n"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 01755N37E JOHN\n",
       "1 extra-fields: 1 field after the 6 that log type 5 reads: zelk ignores JOHN [JOHN]\n"},
      // Several faults of one line, in the order of its tokens.
      {4, "80 15-MAR-2001 1234 001 599 017 55N37E\n",
       "1 year-digits: 15-MAR-2001 is read as the year 4001: log type 4 writes the year in two "
       "digits (01) [15-MAR-2001]\n"
       "1 time-form: time 1234 is read as 1234:00; did you mean 12:34? [1234]\n"
       "1 not-a-call: call 599 has no letter: is it an RST or a serial, or a field out of place? "
       "[599]\n"},
      // A line that zelk skips gets its error, no warning; a good line, none.
      {4, "80 15-MAR-01 1234 001 N0CALL 000 55N37E\n", ""},
      {4, kGood4, ""},
  });
}

// A log of `fit_both` lines that log types 6 and 8 both take, `fit_8` that only 8 takes and
// `fit_none` that none takes, after a comment, which no log type counts.
std::string Log68(int fit_both, int fit_8, int fit_none) {
  std::string log = "; a comment\n";
  for (int i = 0; i < fit_both; ++i) {
    const std::string n = std::to_string(i + 1);  // a serial above 0 in either place
    log += "80 CW 15/03/01 12" + std::to_string(10 + i) + " " + n + "A " + n + "B 599 017 55N37E\n";
  }
  for (int i = 0; i < fit_8; ++i) {
    log += "80 CW 15/03/01 13" + std::to_string(10 + i) + " N0CALL 001 599 017 55N37E\n";
  }
  for (int i = 0; i < fit_none; ++i) log += "x\n";
  return log;
}

TEST(LogLintTest, NamesTheLogTypeThatMostLinesFit) {
  ExpectWarnings({
      {6, Log68(1, 3, 1), "0 other-layout: 4 of 5 lines fit log type 8: did you mean /l:8?\n"},
      {0, Log68(0, 2, 0), "0 other-layout: 2 of 2 lines fit log type 8: did you mean /l:8?\n"},
      {4, Log68(0, 2, 0), "0 other-layout: 2 of 2 lines fit log type 8: did you mean /l:8?\n"},
      // The log type takes half of the lines: no other is named.
      {6, Log68(2, 2, 0), ""},
      // Another takes most lines, but not twice as many as the log type.
      {6, Log68(4, 3, 3), ""},
      // None takes most lines.
      {6, Log68(0, 2, 3), ""},
      {4, "", ""},
  });
}

}  // namespace
}  // namespace zelk

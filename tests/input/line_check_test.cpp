#include "input/line_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "input/text_scanner.h"

namespace zelk {
namespace {

// Every fault of a line, described, one per line; "valid" for a valid line.
std::string Reasons(int log_type, std::string line) {
  QsoRecord qso;
  DateTimeState date_time;
  CoordinateParser coordinates;
  LineVerdict verdict = JudgeLine(line, log_type, {qso, date_time, coordinates});
  if (verdict.valid()) return "valid";
  std::string reasons;
  for (int i = 0; i < verdict.count && i < LineVerdict::kMaxProblems; ++i) {
    if (!reasons.empty()) reasons += "\n";
    reasons += DescribeProblem(verdict.problems[i], verdict);
  }
  return reasons;
}

TEST(LineCheckTest, SaysWhyEachLineIsRejected) {
  static const struct Case {
    int log_type;
    const char* line;
    const char* reasons;
  } kCases[] = {
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E", "valid"},
      {1, "3.5 15-03-2001 12:34 n0call 599 599 017 55n37e", "valid"},
      {4, "; a comment", "a comment line (it begins with \";\")"},
      {0, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E",
       "log type 0 is not one of the layouts 1 to 9"},
      {10, "x", "log type 10 is not one of the layouts 1 to 9"},
      // Missing fields, named as the layout names them; the marker counts when it is there.
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017",
       "no position: the line has 7 of the 8 fields of log type 4"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017",
       "no position: the line has 6 of the 7 fields of log type 4"},
      {1, "3.5 15-03-2001 12:34", "no call: the line has 3 of the 8 fields of log type 1"},
      {6, "80 CW 15/03/01", "no time: the line has 3 of the 9 fields of log type 6"},
      {5, "80 15-MAR-01 12:34 001 N0CALL",
       "no received serial and position: the line has 5 of the 6 fields of log type 5"},
      // Values.
      {4, "30 15-MAR-01 12:34 001 N0CALL 017 55N37E",
       "band 30 is not a contest band (160, 80, 40, 20, 15, 10)"},
      {9, "15-03-01 12:34 CW 3.52 N0CALL 001 017 55N37E",
       "3.52 MHz is not a contest band's frequency (1.8, 3.5, 7, 14, 21 or 28, within 0.01 MHz)"},
      {7, "15-MAR-01 1234 001 3450 N0CALL 599 017 55N37E",
       "3450 kHz lies in no contest band (1800-1999, 3500-3999, 7000-7199, 14000-14499, "
       "21000-21499, 28000-29799)"},
      {4, "80 31-04-01 12:34 001 N0CALL 017 55N37E", "31-04-01: no month (JAN to DEC, or 1 to 12)"},
      {2, "80 31-APR-01 12:34 001 N0CALL 599 017 55N37E", "31-APR-01: April has 30 days"},
      {9, "29-02-01 12:34 CW 3.5 N0CALL 001 017 55N37E", "29-02-01: February 2001 has 28 days"},
      {6, "80 CW 15/13/01 1234 001 N0CALL 599 017 55N37E", "15/13/01: month 13 does not exist"},
      {1, "3.5 15-03-0 12:34 N0CALL 599 599 017 55N37E", "15-03-0: no year"},
      {1, "3.5 15-03-70000 12:34 N0CALL 599 599 017 55N37E",
       "year 70000 does not fit: 15-03-70000\n15-03-70000: no year"},
      {4, "80 15-MAR-01 99999:00 001 N0CALL 017 55N37E", "hours 99999 does not fit: 99999:00"},
      {4, "99999 15-MAR-01 12:34 001 N0CALL 017 55N37E",
       "band 99999 does not fit: 99999\nband 99999 is not a contest band (160, 80, 40, 20, 15, "
       "10)"},
      {4, "80 15-MAR-01 12:34 000 N0CALL 017 55N37E",
       "sent serial 000: a serial must be a number above 0"},
      {4, "80 15-MAR-01 12:34 001 N0CALL A17 55N37E",
       "received serial A17: a serial must be a number above 0"},
      {4, "80 15-MAR-01 12:34 001 N0CALL * A17 55N37E",
       "received serial A17: a serial must be a number above 0"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 00055N37E",
       "received serial 000: a serial must be a number above 0"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 43N",
       "position 43N: needs degrees and a letter for both latitude and longitude"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 017N43",
       "received serial and position 017N43: needs degrees and a letter for both latitude and "
       "longitude"},
      // Several faults come in the order of the line's fields.
      {4, "30 15-MAR-01 12:34 000 N0CALL 017 43N",
       "band 30 is not a contest band (160, 80, 40, 20, 15, 10)\n"
       "sent serial 000: a serial must be a number above 0\n"
       "position 43N: needs degrees and a letter for both latitude and longitude"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Reasons(c.log_type, c.line), c.reasons)
        << "log type " << c.log_type << ", line: " << c.line;
  }
}

// Lines of every length around the block sizes, with and without NUL bytes: the same
// characters and the same length up to the first NUL as the plain upper-casing gives, and the
// map of the white space up to there that the token split makes.
TEST(LineCheckTest, UpperCasesLinesAsThePlainLoopDoes) {
  // Printable characters first, then the controls, which half of the lines take too.
  static const char kAlphabet[] = "azAZ09 ;\xe1\x7b\x60.-\x7f\t\v\r\x08\x0e\x1f";
  const size_t printable = std::string_view(kAlphabet).find('\t');
  std::mt19937 random(31);
  for (size_t length = 0; length <= 80; ++length) {
    for (int round = 0; round < 200; ++round) {
      std::string line(length, ' ');
      const size_t alphabet = round % 2 == 0 ? printable : sizeof kAlphabet - 1;
      for (char& c : line) c = kAlphabet[random() % alphabet];
      if (length > 0 && round % 4 != 0) line[random() % length] = '\0';
      if (length > 0 && round % 8 == 1) line[random() % length] = '\0';
      std::string plain = line;
      size_t plain_length = 0;
      for (; plain_length < plain.size() && plain[plain_length] != '\0'; ++plain_length) {
      }
      for (char& c : plain) c = AsciiUpper(c);
      // Set from the first NUL on, for a text shorter than 64 characters.
      uint64_t plain_spaces = 0;
      if (plain_length < 64) {
        plain_spaces = ~uint64_t{0} << plain_length;
        for (size_t i = 0; i < plain_length; ++i) plain_spaces |= uint64_t{IsCSpace(line[i])} << i;
      }
      uint64_t spaces = 0;
      ASSERT_EQ(UpperCaseLine(line.data(), line.size(), &spaces), plain_length) << length;
      ASSERT_EQ(line, plain) << length;
      ASSERT_EQ(spaces, plain_spaces) << length;
    }
  }
}

}  // namespace
}  // namespace zelk

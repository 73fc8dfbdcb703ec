#include "input/line_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// What a judgement leaves: the verdict's faults with their fields, tokens and token numbers,
// the position that it notes once every token is there, and the values, date fields and day
// number of the target.
std::string DumpJudgement(const LineVerdict& verdict, const QsoRecord& qso,
                          const DateTimeState& date_time) {
  std::string dump = "faults " + std::to_string(verdict.count) + ":";
  for (int i = 0; i < verdict.count && i < LineVerdict::kMaxProblems; ++i) {
    const LineProblem& problem = verdict.problems[i];
    dump += " " + std::to_string(static_cast<int>(problem.fault)) + "/" +
            std::string(problem.field) + "/" + std::string(problem.token) + "/" +
            std::to_string(problem.value) + "/" + std::to_string(problem.token_number);
  }
  char values[256];
  std::snprintf(values, sizeof values,
                " Freq=%a Time=%a Call=%s my1=%a ur1=%a ur=%a,%a %d/%d/%d %d", qso.Freq, qso.Time,
                qso.Call.c_str(), qso.my1, qso.ur1, qso.ur2, qso.ur3, date_time.date.day,
                date_time.date.month, date_time.date.year, date_time.day_number);
  const bool read = !verdict.Has(LineFault::kComment) && !verdict.Has(LineFault::kMissingField);
  return dump + values + (read ? " position=" + std::string(verdict.position) : "");
}

// A check kept from line to line remembers the dates and frequencies that it read; it must
// judge every line as a fresh check does, also when the lines before were of another layout,
// had a fault in the same token, or were comments and lines with a field missing.
TEST(LineCheckTest, ACheckKeptFromLineToLineJudgesAsAFreshOne) {
  struct Layout {
    int log_type;
    const char* line;  // with {F} for the frequency and {D} for the date
    std::vector<const char*> frequencies, dates;
  };
  const Layout kLayouts[] = {
      {4,
       "{F} {D} 12:34 001 N0CALL * 017 55N37E",
       {"80", "40", "30", "99999", "80X", "020"},
       {"15-MAR-01", "16-MAR-01", "31-APR-01", "15-MAR-99999", "15-MARCH-01", "15-MAR"}},
      {7,
       "{D} 1234 001 {F} N0CALL 599 017 55N37E",
       {"3512", "7000", "3450", "99999", "3512.5"},
       {"15-MAR-01", "16-MAR-01", "31-APR-01", "15-MAR-01X"}},
      {9,
       "{D} 12:34 CW {F} N0CALL 001 017 55N37E",
       {"3.5", "3.51", "3.52", "7.0000001", "28", "1e1"},
       {"15-03-01", "16-03-01", "29-02-01", "15-03-99999", "15-03"}},
      {1,
       "{F} {D} 12:34 N0CALL 599 599 017 55N37E",
       {"3.5", "14", "5.0"},
       {"15-03-2001", "15-03-01", "31-04-2001"}},
  };
  std::mt19937 random(4711);
  const auto pick = [&](const std::vector<const char*>& texts) {
    return std::string(texts[random() % texts.size()]);
  };
  QsoRecord kept_qso, fresh_qso;
  DateTimeState kept_date_time, fresh_date_time;
  CoordinateParser kept_coordinates, fresh_coordinates;
  LineCheck kept;
  for (int i = 0; i < 5000; ++i) {
    // Mostly one layout for a stretch of lines, as a log is; now and then another.
    const Layout& layout = kLayouts[(i / 50 + (random() % 10 == 0 ? 1 : 0)) % std::size(kLayouts)];
    std::string line = layout.line;
    line.replace(line.find("{F}"), 3, pick(layout.frequencies));
    line.replace(line.find("{D}"), 3, pick(layout.dates));
    if (random() % 20 == 0) line = ";" + line;
    if (random() % 20 == 0) line = line.substr(0, line.rfind(' '));
    if (random() % 4 == 0) {
      for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string fresh_line = line;
    const LineVerdict& kept_verdict =
        kept.Judge(std::span<char>(line.data(), line.size()), layout.log_type,
                   {kept_qso, kept_date_time, kept_coordinates});
    const LineVerdict fresh_verdict =
        JudgeLine(fresh_line, layout.log_type, {fresh_qso, fresh_date_time, fresh_coordinates});
    ASSERT_EQ(DumpJudgement(kept_verdict, kept_qso, kept_date_time),
              DumpJudgement(fresh_verdict, fresh_qso, fresh_date_time))
        << "line " << i << ": " << fresh_line;
  }
}

}  // namespace
}  // namespace zelk

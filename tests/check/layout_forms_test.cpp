// The checker's forms of the layouts hold what the layouts read: on a line of each layout, the
// form's time token gives the QSO's time, its call token the QSO's call, and its year digits
// the year that the layout reads.

#include "check/layout_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "input/line_check.h"

namespace zelk {
namespace {

TEST(LayoutFormsTest, NameTheTokensAndFormsThatTheLayoutsRead) {
  // 15 March 2001, 12:34, with N0CALL; each layout's year and time written as it writes them.
  static const struct Case {
    int log_type;
    const char* line;
  } kCases[] = {
      {1, "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E"},
      {2, "80 15-MAR-01 12:34 001 N0CALL * 599 017 55N37E"},
      {2, "80 15-MAR-01 12:34 001 N0CALL 599 017 55N37E"},
      {3, "15-MAR-01 1234 599 001 80 N0CALL 017 55N37E"},
      {4, "80 15-MAR-01 12:34 001 N0CALL * 017 55N37E"},
      {4, "80 15-MAR-01 12:34 001 N0CALL 017 55N37E"},
      {5, "80 15-MAR-01 12:34 001 N0CALL 01755N37E"},
      {6, "80 CW 15/03/01 1234 001 N0CALL 599 017 55N37E"},
      {7, "15-MAR-01 1234 001 3512 N0CALL 599 017 55N37E"},
      {8, "80 CW 15/03/01 1234 N0CALL 001 599 017 55N37E"},
      {9, "15-03-01 12:34 CW 3.5 N0CALL 001 017 55N37E"},
  };
  for (const Case& c : kCases) {
    std::string line = c.line;
    QsoRecord qso;
    DateTimeState date_time;
    CoordinateParser coordinates;
    ASSERT_TRUE(JudgeLine(line, c.log_type, {qso, date_time, coordinates}).valid()) << c.line;
    const LayoutForm& form = FormOf(c.log_type);
    const Tokens tokens = SplitTokens(line, kMaxTokens);
    EXPECT_EQ(tokens[form.time_token], form.time_with_colon ? "12:34" : "1234") << c.line;
    EXPECT_EQ(qso.Time - 86400.0 * date_time.day_number, 12 * 3600 + 34 * 60) << c.line;
    EXPECT_EQ(tokens[form.call_token], "N0CALL") << c.line;
    EXPECT_EQ(qso.Call.view(), "N0CALL") << c.line;
    EXPECT_EQ(date_time.date.year, 2001) << c.line;
    EXPECT_EQ(form.two_digit_year, std::string(c.line).find("2001") == std::string::npos) << c.line;
  }
}

}  // namespace
}  // namespace zelk

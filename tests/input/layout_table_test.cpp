#include "input/layout_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "input/layouts.h"
#include "input/line_check.h"

namespace zelk {
namespace {

// Each token of `row` as "number:field name", as the parser and the messages name them.
std::string DumpTokens(const LayoutRow& row) {
  std::string dump;
  for (size_t number = 1; number <= TokenCount(row); ++number) {
    if (!dump.empty()) dump += ", ";
    dump += std::to_string(number) + ":" +
            std::string(FieldName(FieldOf(row, number), row.frequency_form));
  }
  return dump;
}

TEST(LayoutTableTest, ReadsTheCodesOfARow) {
  constexpr LayoutRow kRow{7,
                           "D T S F C RST R P",
                           FrequencyForm::kKilohertz,
                           DateForm::kMonthName,
                           TimeForm::kFourDigits,
                           2000,
                           0};
  EXPECT_EQ(TokenCount(kRow), 8u);
  EXPECT_EQ(TokenCode(kRow, 1), "D");
  EXPECT_EQ(TokenCode(kRow, 6), "RST");
  EXPECT_EQ(TokenCode(kRow, 8), "P");
  EXPECT_EQ(TokenCode(kRow, 9), "");
  EXPECT_EQ(TokenOf(kRow, Field::kFrequency), 4u);
  EXPECT_EQ(TokenOf(kRow, Field::kMarker), 0u);
  EXPECT_EQ(DumpTokens(kRow),
            "1:date, 2:time, 3:sent serial, 4:frequency in kHz, 5:call, 6:RST, "
            "7:received serial, 8:position");
  constexpr LayoutRow kJoined{
      5, "F D T S C * RP", FrequencyForm::kBand, DateForm::kMonthName, TimeForm::kColon, 2000, 6};
  EXPECT_EQ(DumpTokens(kJoined),
            "1:band, 2:date, 3:time, 4:sent serial, 5:call, 6:marker, "
            "7:received serial and position");
  EXPECT_TRUE(layout_table::IsSound(kRow));
  EXPECT_TRUE(layout_table::IsSound(kJoined));
}

// Rows that the parser could not follow.
TEST(LayoutTableTest, RefusesRowsThatTheParserCannotFollow) {
  static const struct BadRow {
    const char* tokens;
    uint8_t moved_from;
    const char* why;
  } kRows[] = {
      {"F D T C X R P", 0, "an unknown code"},
      {"F D T C  R P", 0, "two blanks: an empty code"},
      {"F D T C R P ", 0, "a blank at the end"},
      {"D T C R P", 0, "no frequency"},
      {"F F D T C R P", 0, "two frequencies"},
      {"F T C R P", 0, "no date"},
      {"F D C R P", 0, "no time"},
      {"F D T R P", 0, "no call"},
      {"F D T C S S R P", 0, "two sent serials"},
      {"F D T C R", 0, "a received serial without a position"},
      {"F D T C P", 0, "a position without a received serial"},
      {"F D T C R P RP", 0, "the received serial twice"},
      {"F D T C RP P", 0, "a joined serial and a position"},
      {"F D T C * R P", 0, "a marker that moves no token"},
      {"F D T C R P", 5, "a token moved without a marker"},
      {"F D T C * R P", 4, "tokens moved from before the marker"},
      {"F D T C * - R P", 7, "tokens moved from two after the marker"},
      {"F D T C R P *", 7, "a marker last, with nothing to move"},
      {"F D T C * * R P", 5, "two markers"},
  };
  for (const BadRow& bad : kRows) {
    const LayoutRow row{
        1,    bad.tokens,    FrequencyForm::kBand, DateForm::kHyphens, TimeForm::kColon,
        2000, bad.moved_from};
    EXPECT_FALSE(layout_table::IsSound(row)) << bad.tokens << ": " << bad.why;
  }
}

TEST(LayoutTableTest, NamesTheRangeOfTheLogTypes) {
  EXPECT_EQ(kLogTypeRange.view(), "1 to " + std::to_string(kLayoutCount));
  EXPECT_FALSE(IsLogType(0));
  EXPECT_TRUE(IsLogType(1));
  EXPECT_TRUE(IsLogType(kLayoutCount));
  EXPECT_FALSE(IsLogType(kLayoutCount + 1));
  size_t most = 0;
  for (const LayoutRow& row : kLayoutTable) most = std::max(most, TokenCount(row));
  EXPECT_EQ(kMaxTokens, most);
}

// The table's forms hold what the layouts read: on a line of each layout, the time token is
// written in the time form and gives the QSO's time, the call token gives the call, and the
// year is read as the year offset says.
TEST(LayoutTableTest, FormsAreThoseThatTheLayoutsRead) {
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
  std::set<int> covered;
  for (const Case& c : kCases) {
    covered.insert(c.log_type);
    const LayoutRow& row = LayoutOf(c.log_type);
    std::string line = c.line;
    QsoRecord qso;
    DateTimeState date_time;
    CoordinateParser coordinates;
    ASSERT_TRUE(JudgeLine(line, c.log_type, {qso, date_time, coordinates}).valid()) << c.line;
    const LineValues values = LayoutValues(c.log_type, line);
    EXPECT_EQ(values.time, row.time_form == TimeForm::kColon ? "12:34" : "1234") << c.line;
    EXPECT_EQ(qso.Time - 86400.0 * date_time.day_number, 12 * 3600 + 34 * 60) << c.line;
    EXPECT_EQ(values.call, "N0CALL") << c.line;
    EXPECT_EQ(qso.Call.view(), "N0CALL") << c.line;
    EXPECT_EQ(date_time.date.year, 2001) << c.line;
    EXPECT_EQ(row.year_offset != 0, std::string(c.line).find("2001") == std::string::npos)
        << c.line;
  }
  EXPECT_EQ(covered.size(), static_cast<size_t>(kLayoutCount));
}

}  // namespace
}  // namespace zelk

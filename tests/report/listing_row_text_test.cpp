#include "report/listing_row_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zelk {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ListingRowTextTest, WritesEachFieldAsTheListingDoes) {
  static const struct Case {
    const char* what;
    ListingRow row;
    const char* line;
  } kCases[] = {
      {"an ordinary QSO",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"a duplicate",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 1, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26 Double"},
      {"bad coordinates",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 2, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26 Coord!"},
      {"a remark without a text",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 3, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"a remark of NaN",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, kNan, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"a band change in place of the remark",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 1, true, 1},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26   1 "},
      {"a band change number wider than the column",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, true, 12345},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26 12345"},
      {"a band change number below zero",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, true, -12},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26 -12 "},
      {"the smallest band change number",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, true, -2147483648},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26 -2147483648"},
      {"a year before 2000 and the first one",
       {{31, 12, 1999}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "31-12--1  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"no date",
       {{0, 0, 0}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "00-00--2000  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"the last day of the calendar",
       {{31, 12, 9999}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "31-12-7999  12:34 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"a clock of a huge time",
       {{15, 3, 2001}, 32767, 0, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  32767:00 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"a clock of a negative time",
       {{15, 3, 2001}, -1, -1, 14.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  -1:-1 CW   14.0 X1AA             007  999 55n37o        26     "},
      {"frequencies rounded to a tenth",
       {{15, 3, 2001}, 12, 34, 3.55, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW    3.5 X1AA             007  999 55n37o        26     "},
      {"a frequency rounded up to a fifth digit",
       {{15, 3, 2001}, 12, 34, 999.95, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   1000.0 X1AA             007  999 55n37o        26     "},
      {"a frequency of -0",
       {{15, 3, 2001}, 12, 34, -0.0, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   -0.0 X1AA             007  999 55n37o        26     "},
      {"a frequency of NaN",
       {{15, 3, 2001}, 12, 34, kNan, "X1AA", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW    nan X1AA             007  999 55n37o        26     "},
      {"an empty call",
       {{15, 3, 2001}, 12, 34, 14.0, "", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0                  007  999 55n37o        26     "},
      {"a call as wide as its column",
       {{15, 3, 2001}, 12, 34, 14.0, "ABCDEFGHIJKLMNO", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 ABCDEFGHIJKLMNO  007  999 55n37o        26     "},
      {"a call wider than its column",
       {{15, 3, 2001}, 12, 34, 14.0, "ABCDEFGHIJKLMNOPQRST", 7, 999, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 ABCDEFGHIJKLMNOPQRST  007  999 55n37o        26     "},
      {"serials of four and five digits",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 1000, 12345, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA            1000 12345 55n37o        26     "},
      {"serials of -5 and -0",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", -5, -0.0, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             -05  -00 55n37o        26     "},
      {"serials rounded up to 1000 and to 1",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 999.5, 0.5, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA            1000  000 55n37o        26     "},
      {"serials beyond any log",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 10000000000.0, -kInf, 55, 37, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA            10000000000 -inf 55n37o        26     "},
      {"a position of zeros",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, -0.0, 0, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 0n0o          26     "},
      {"a position in the south and west, rounded",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, -12.7, -999.5, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 13s1000w      26     "},
      {"a position longer than its column",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 1e+20, -1e+20, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 "
       "100000000000000000000n100000000000000000000w  26     "},
      {"a position of NaN",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, kNan, -0.4, 26, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 nann0w        26     "},
      {"points of -0 and halves",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, -0.0, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        -0     "},
      {"points rounded to 1000",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 999.5, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o       1000     "},
      {"points rounded to even",
       {{15, 3, 2001}, 12, 34, 14.0, "X1AA", 7, 999, 55, 37, 2.5, 0, false, 0},
       "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o         2     "},
  };
  for (const Case& c : kCases) EXPECT_EQ(ListingRowText(c.row), c.line) << c.what;
}

TEST(ListingRowTextTest, SerialsHaveAtLeastThreeDigits) {
  static const struct Case {
    double serial;
    const char* text;
  } kCases[] = {
      {0, "000"},
      {7, "007"},
      {99, "099"},
      {999, "999"},
      {999.4, "999"},
      {999.5, "1000"},
      {1000, "1000"},
      {12345, "12345"},
      {1.5, "002"},
      {2.5, "002"},
      {-5, "-05"},
      {-0.0, "-00"},
      {-1000, "-1000"},
      {kNan, "nan"},
      {kInf, " inf"},
      {-kInf, "-inf"},
      {1e10, "10000000000"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ListingSerialText(c.serial), c.text) << c.serial;
}

TEST(ListingRowTextTest, PositionsInWholeDegreesWithTheirSides) {
  static const struct Case {
    double latitude, longitude;
    const char* text;
  } kCases[] = {
      {55, 37, "55n37o"},        {-33, -70, "33s70w"},       {0, -0.0, "0n0o"},
      {-0.4, 0.4, "0s0o"},       {-12.7, 999.5, "13s1000o"}, {0.5, -1.5, "0n2w"},
      {kNan, -kInf, "nanninfw"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ListingPositionText(c.latitude, c.longitude), c.text)
        << c.latitude << " " << c.longitude;
  }
}

}  // namespace
}  // namespace zelk

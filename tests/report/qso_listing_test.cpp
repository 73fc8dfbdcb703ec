#include "report/qso_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/qso_tables.h"

namespace zelk {
namespace {

TEST(QsoListingTest, SerialTextsHaveAtLeastThreeDigits) {
  testing::QsoTables qsos;
  const double time = ComposeTimeValue(730559, 12, 34, 0);  // 15-03-2001
  qsos.Store({
      {1, time, 14, "X1AA", 7, 999, 55, 37, 26, 0},
      {2, time, 14, "X1AA", 1000, 12345, 55, 37, 26, 0},
      {3, time, 14, "X1AA", 0, 42, 55, 37, 26, 0},
  });
  StringOutput out;
  DateTimeState date_time;
  int32_t band_changes = 0;

  WriteQsoListing(out, qsos.engine, qsos.tables.database, date_time, band_changes);

  EXPECT_EQ(out.text(),
            "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\n"
            "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26     \n"
            "15-03-01  12:34 CW   14.0 X1AA            1000 12345 55n37o        26     \n"
            "15-03-01  12:34 CW   14.0 X1AA             000  042 55n37o        26     \n");
}

}  // namespace
}  // namespace zelk

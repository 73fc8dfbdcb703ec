#include "report/qso_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace zelk {
namespace {

TEST(QsoListingTest, SerialTextsHaveAtLeastThreeDigits) {
  testing::TempFolder folder;
  Engine engine;
  WorkTables tables;
  ASSERT_EQ(SetUpWorkTables(engine, tables, stdout), 0);
  struct Case {
    double my1, ur1;
  } cases[] = {{7, 999}, {1000, 12345}, {0, 42}};
  namespace f = database_field;
  const RecordHandle r = tables.database.record;
  double nr = 0;
  for (const Case& c : cases) {
    engine.PXFldSetNum(r, f::kNr, ++nr);
    engine.PXFldSetNum(r, f::kTime, ComposeTimeValue(730559, 12, 34, 0));  // 15-03-2001
    engine.PXFldSetNum(r, f::kFreq, 14);
    engine.PXFldSetText(r, f::kCall, "X1AA");
    engine.PXFldSetNum(r, f::kMy1, c.my1);
    engine.PXFldSetNum(r, f::kUr1, c.ur1);
    engine.PXFldSetNum(r, f::kUr2, 55);
    engine.PXFldSetNum(r, f::kUr3, 37);
    engine.PXFldSetNum(r, f::kPoint, 26);
    engine.PXFldSetNum(r, f::kRemark, 0);
    ASSERT_EQ(engine.PXRecStore(tables.database.table, r), kPxSuccess);
  }
  OutputFile out;
  ASSERT_EQ(out.Create(folder.File("ZELK.OUT")), OutputFile::CreateResult::kCreated);
  DateTimeState date_time;
  int32_t band_changes = 0;

  WriteQsoListing(out, engine, tables.database, date_time, band_changes);
  out.Close();

  EXPECT_EQ(folder.Read("ZELK.OUT"),
            "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\r\n"
            "15-03-01  12:34 CW   14.0 X1AA             007  999 55n37o        26     \r\n"
            "15-03-01  12:34 CW   14.0 X1AA            1000 12345 55n37o        26     \r\n"
            "15-03-01  12:34 CW   14.0 X1AA             000  042 55n37o        26     \r\n");
}

}  // namespace
}  // namespace zelk

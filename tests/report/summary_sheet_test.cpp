#include "report/summary_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>


namespace zelk {
namespace {

using Row = std::array<double, kBandCount + 1>;  // Total column, 160 m, 80 m, ..., 10 m

// Writes the sheet for `totals` and returns its text.
std::string WriteSheet(const RunSettings& settings, BandTotals& totals) {
  Engine engine;
  WorkTables tables;
  EXPECT_TRUE(SetUpWorkTables(engine, tables).ok());
  StringOutput out;
  WriteSummarySheet(out, settings, DateFields{}, totals, engine, tables.jumps);
  return out.text();
}

TEST(SummarySheetTest, TotalsAreAddedInBandOrder) {
  // Adding 1 to 2^53 is lost, so only the order 1, 2, ..., 6 gives these sums.
  constexpr double kBig = 9007199254740992.0;
  BandTotals totals;
  totals[BandTotals::kValidQsos] = {7, kBig, 1, 1, 0, 0, 0};
  totals[BandTotals::kQsoPoints] = {7, 0, kBig, 0, 0, 0, 0};
  totals[BandTotals::kCoordDiff] = {7, 0, 1, 1, 1, 0, 0};
  totals[BandTotals::kArcticCircle] = {7, 0, 1, 0, 0, 0, 0};
  totals[BandTotals::kQsoWithZelk] = {7, 0, 0, 0, 0, 0, 0};
  totals[BandTotals::kTotal] = {7, 7, 7, 7, 7, 7, 7};

  WriteSheet(RunSettings{}, totals);

  EXPECT_EQ(totals[BandTotals::kValidQsos], (Row{kBig, kBig, 1, 1, 0, 0, 0}));
  EXPECT_EQ(totals[BandTotals::kQsoPoints], (Row{kBig, 0, kBig, 0, 0, 0, 0}));
  EXPECT_EQ(totals[BandTotals::kCoordDiff], (Row{3, 0, 1, 1, 1, 0, 0}));
  EXPECT_EQ(totals[BandTotals::kArcticCircle], (Row{1, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(totals[BandTotals::kQsoWithZelk], (Row{0, 0, 0, 0, 0, 0, 0}));
  // Band 80 m: points, then coord. diff., then arctic circle, then ZELK.
  EXPECT_EQ(totals[BandTotals::kTotal], (Row{kBig, 0, kBig, 1, 1, 0, 0}));
}

TEST(SummarySheetTest, FactorBeyondLatitude66) {
  struct Case {
    double latitude;
    double final_score;
    const char* final_line;
  } cases[] = {
      {66.0, 1000, "Final Score    1000.0\n"},
      {-66.0, 1000, "Final Score    1000.0\n"},
      {66.5, 1000 * 1.1, "Final Score    1100.0\n"},
      {-67, 1000 * 1.1, "Final Score    1100.0\n"},
      {70, 1000 * 1.1, "Final Score    1100.0\n"},
  };
  for (const Case& c : cases) {
    RunSettings settings;
    settings.own_latitude = c.latitude;
    BandTotals totals;
    totals[BandTotals::kQsoPoints][1] = 1000;

    std::string sheet = WriteSheet(settings, totals);

    EXPECT_EQ(totals[BandTotals::kTotal][0], c.final_score) << c.latitude;
    EXPECT_NE(sheet.find(c.final_line), std::string::npos) << c.latitude << "\n" << sheet;
    EXPECT_NE(sheet.find("        Total:   1000      0      0      0      0      0   1000\n"),
              std::string::npos)
        << "the Total line shows the score before the factor";
  }
}

}  // namespace
}  // namespace zelk

#include "scoring/scoring_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/qso_tables.h"

namespace zelk {
namespace {

constexpr int32_t kMarch15 = 730559;  // 15 March 2001

struct Qso {
  double freq;
  int32_t day_number;
  int16_t hours, minutes;
  const char* call;
  double ur2, ur3;
};

// The work tables with a log in `database`, and what the scoring pass hands on.
class ScoringPassTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetUpWorkTables(engine_, tables_).ok()); }

  // Stores the QSOs as the log reader does, `Nr` from 1, and runs the pass.
  void Score(const std::vector<Qso>& qsos) {
    double nr = 0;
    for (const Qso& q : qsos) {
      ++nr;
      double time = ComposeTimeValue(q.day_number, q.hours, q.minutes, 0);
      QsoRecord qso{nr, time, q.freq, q.call, nr, 1, q.ur2, q.ur3, 0, 0};
      ASSERT_EQ(StoreQso(engine_, tables_.database, qso), kPxSuccess);
    }
    RunScoringPass(engine_, tables_, settings_, date_time_, totals_);
  }

  // The `fields` of every record of `table`: "a/b c/d ...".
  std::string Dump(const WorkTable& table, std::vector<int> fields) {
    return testing::DumpFields(engine_, table, fields);
  }

  // "point/remark" of every QSO in log order.
  std::string Scores() {
    return Dump(tables_.database, {database_field::kPoint, database_field::kRemark});
  }

  Engine engine_;
  WorkTables tables_;
  RunSettings settings_;  // own position 43, 23
  DateTimeState date_time_;
  BandTotals totals_;
};

TEST_F(ScoringPassTest, WorkedExample) {
  Score({
      {14, kMarch15, 10, 5, "X1AA", 55, 37},
      {14, kMarch15, 10, 40, "X1AA", 55, 37},
      {7, kMarch15, 11, 2, "X1AA", 55, 37},
      {7, kMarch15, 11, 10, "ZELK", 68.5, 33.5},
      {14, kMarch15, 11, 30, "X3CC", 95, 20},
      {7, kMarch15, 11, 45, "X4DD", 50, 30},
      {7, kMarch15, 12, 10, "X1AA", -70, -40},
  });

  EXPECT_EQ(Scores(), "26/0 0/1 26/0 436/0 0/2 14/0 276/0");
  using Row = std::array<double, kBandCount + 1>;  // Total column, 160 m, 80 m, ..., 10 m
  EXPECT_EQ(totals_[BandTotals::kValidQsos], (Row{0, 0, 0, 4, 1, 0, 0}));
  EXPECT_EQ(totals_[BandTotals::kQsoPoints], (Row{0, 0, 0, 200, 50, 0, 0}));
  EXPECT_EQ(totals_[BandTotals::kCoordDiff], (Row{0, 0, 0, 252, 26, 0, 0}));
  EXPECT_EQ(totals_[BandTotals::kArcticCircle], (Row{0, 0, 0, 200, 0, 0, 0}));
  EXPECT_EQ(totals_[BandTotals::kQsoWithZelk], (Row{0, 0, 0, 300, 0, 0, 0}));
  EXPECT_EQ(totals_[BandTotals::kTotal], Row{}) << "completed by the summary sheet";
  namespace j = jumps_field;
  EXPECT_EQ(Dump(tables_.jumps, {j::kFrom, j::kTo, j::kQSOnumb}), "7/14/1 14/7/2");
  EXPECT_EQ(Dump(tables_.doubles, {doubles_field::kCall, doubles_field::kTour}),
            "X1AA/10 X1AA/11 X1AA/12 X4DD/11 ZELK/11");
}

// Every change of frequency is counted under its pair, whatever came before: pairs seen again
// right after each other, a new pair after a run of old ones, and only new pairs.
TEST_F(ScoringPassTest, BandChangesCountEachPair) {
  struct Case {
    std::vector<double> freqs;
    const char* jumps;
  } cases[] = {
      {{3.5, 7, 3.5, 7, 3.5}, "3.5/7/2 7/3.5/2"},
      {{3.5, 7, 3.5, 7, 14, 3.5, 7}, "3.5/7/3 7/3.5/1 7/14/1 14/3.5/1"},
      {{1.8, 3.5, 7, 14, 21, 28}, "1.8/3.5/1 3.5/7/1 7/14/1 14/21/1 21/28/1"},
      {{7, 7, 7}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps);
    engine_ = Engine{};
    tables_ = WorkTables{};
    SetUp();
    std::vector<Qso> qsos;
    int16_t minute = 0;
    for (double freq : c.freqs) qsos.push_back({freq, kMarch15, 10, minute++, "X1AA", 55, 37});
    Score(qsos);
    namespace j = jumps_field;
    EXPECT_EQ(Dump(tables_.jumps, {j::kFrom, j::kTo, j::kQSOnumb}), c.jumps);
  }
}

TEST_F(ScoringPassTest, CoordinateLimitsArcticCircleAndSpecialCall) {
  struct Case {
    const char* call;
    double ur2, ur3;
    const char* score;  // point/remark
  } cases[] = {
      {"X1", 90, 180, "304/0"},    // 47 + 157 + 100: the limits are valid
      {"X2", -90, -180, "436/0"},  // 133 + 203 + 100
      {"X3", 90.5, 23, "0/2"},    {"X4", 43, -180.5, "0/2"},    {"X5", 66, 23, "23/0"},
      {"X6", -66, 23, "109/0"},   {"X7", -66.5, 23, "209.5/0"}, {"X8", 66.5, 23, "123.5/0"},
      {"ZELK/P", 43, 24, "1/0"},  {"ZELK", 43, 24, "301/0"},    {"ZELKA", 43, 24, "1/0"},
  };
  std::vector<Qso> qsos;
  std::string expected;
  for (const Case& c : cases) {
    qsos.push_back({14, kMarch15, 10, 0, c.call, c.ur2, c.ur3});
    expected += (expected.empty() ? "" : " ") + std::string(c.score);
  }
  Score(qsos);
  EXPECT_EQ(Scores(), expected);
  EXPECT_EQ(totals_[BandTotals::kArcticCircle][4], 400);
  EXPECT_EQ(totals_[BandTotals::kQsoWithZelk][4], 300);
  EXPECT_EQ(totals_[BandTotals::kValidQsos][4], 9);
}

TEST_F(ScoringPassTest, DuplicatesGoByCallAndClockHourOnly) {
  Score({
      {14, kMarch15, 10, 5, "X1AA", 95, 37},       // coordinates rejected, not registered
      {14, kMarch15, 10, 10, "X1AA", 55, 37},      // so this one is valid
      {14, kMarch15 + 1, 10, 50, "X1AA", 55, 37},  // same clock hour, next day: duplicate
      {14, kMarch15 + 1, 11, 0, "X1AA", 55, 37},   // new hour
      {14, kMarch15 + 1, 11, 0, "X1AB", 55, 37},   // other call
  });
  EXPECT_EQ(Scores(), "0/2 26/0 0/1 26/0 26/0");
}

TEST_F(ScoringPassTest, PointKeepsSinglePrecision) {
  settings_.own_latitude = 12.3;
  settings_.own_longitude = 14.1;
  Score({{7, kMarch15, 10, 0, "X1AA", 0, 0}});
  double point = 0;
  engine_.PXTblToFirst(tables_.database.table);
  ASSERT_EQ(engine_.PXRecFetch(tables_.database.table, tables_.database.record), kPxSuccess);
  engine_.PXFldGetNum(tables_.database.record, database_field::kPoint, &point);
  EXPECT_EQ(point, 26.399999618530273);
  EXPECT_EQ(totals_[BandTotals::kCoordDiff][3], 26.399999618530273);
}

TEST_F(ScoringPassTest, DateFieldsKeepLastQsoWithValidCoordinates) {
  Score({
      {14, kMarch15, 10, 5, "X1AA", 55, 37},
      {14, kMarch15 + 1, 11, 40, "X1AA", 55, 37},
      {14, kMarch15 + 1, 11, 45, "X1AA", 55, 37},  // duplicate, still split
      {14, kMarch15 + 2, 9, 0, "X2BB", 95, 37},    // coordinates rejected, not split
  });
  const DateFields& date = date_time_.date;
  EXPECT_EQ(std::vector<int>({date.day, date.month, date.year}), std::vector<int>({16, 3, 2001}));
  EXPECT_EQ(date_time_.clock.hours_int, 11);
  EXPECT_EQ(date_time_.clock.minutes_int, 45);
}

TEST_F(ScoringPassTest, EmptyDatabaseClearsTotalsAndCountsNothing) {
  for (auto& row : totals_.rows) row.fill(5);
  date_time_.date = {1, 2, 1999};
  Score({});
  for (const auto& row : totals_.rows) {
    EXPECT_EQ(row, (std::array<double, kBandCount + 1>{}));
  }
  EXPECT_EQ(Dump(tables_.jumps, {jumps_field::kQSOnumb}), "");
  EXPECT_EQ(date_time_.date.year, 1999);
}

}  // namespace
}  // namespace zelk

// The small rules that the judging's stages are made of.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "judge/checked_score.h"
#include "judge/clock_offsets.h"
#include "judge/station_positions.h"

namespace zelk {
namespace {

TEST(ClockOffsetsTest, MedianInWholeMinutes) {
  struct Case {
    std::vector<int32_t> values;
    int32_t median;
  };
  const Case cases[] = {
      {{}, 0},
      {{7}, 7},
      {{3, 1, 2}, 2},
      {{20, 21, 19, 20}, 20},
      {{1, 2}, 1},        // 1.5: the half dropped towards zero
      {{-2, -1}, -1},     // -1.5
      {{2, 5, 3, 9}, 4},  // (3 + 5) / 2
      {{-30, 30, 0, 1}, 0},
  };
  for (Case c : cases) {
    EXPECT_EQ(MedianMinutes(c.values), c.median) << ::testing::PrintToString(c.values);
  }
}

// Two logs that only worked each other: the one estimated first takes the difference, and the
// refinement settles instead of swinging both ways.
TEST(ClockOffsetsTest, SettlesWhenOnlyTwoLogsWorked) {
  ClockEvidence evidence;
  evidence.first = {0, 5, 10};
  evidence.partner = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  evidence.difference = {20, 20, 20, 20, 20, -20, -20, -20, -20, -20};
  const std::vector<int32_t> offsets =
      EstimateClockOffsets(evidence, {std::nullopt, std::nullopt}, 1);
  EXPECT_EQ(offsets[0] - offsets[1], 20);
  EXPECT_EQ(EstimateClockOffsets(evidence, {std::nullopt, 5}, 1), (std::vector<int32_t>{25, 5}));
}

TEST(StationPositionsTest, Majority) {
  struct Case {
    std::vector<Position> votes;
    std::optional<Position> majority;
  };
  const Position p{47, 19}, q{48, 19};
  const Case cases[] = {
      {{p, p}, std::nullopt},
      {{p, p, p}, p},
      {{p, q, p, p}, p},
      {{p, q, q, p, p}, p},
      {{p, q, q, p, p, q}, std::nullopt},
      {{q, q, q, p, p, p, p}, p},
  };
  for (Case c : cases) {
    EXPECT_EQ(MajorityPosition(c.votes), c.majority);
  }
}

TEST(CheckedScoreTest, ExactAndRoundedOnce) {
  struct Case {
    int64_t credit_hundredths;
    int64_t penalty_ten_thousandths;
    bool arctic;
    int64_t tenths;
  };
  const Case cases[] = {
      {14700, 0, false, 1470},   {34450, 0, true, 3790},          // 344.5 x 1.1 = 378.95: half up
      {34440, 0, true, 3788},                                     // 378.84
      {1000, 1005000, false, 0},                                  // never below 0
      {1000, 1005000, true, 0},  {12345, 0, false, 1235},         // 123.45: half up
      {12344, 0, false, 1234},   {10000, 6200 * 150, false, 70},  // 100 - 1.5 x 62 = 7
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedScoreTenths({c.credit_hundredths, c.penalty_ten_thousandths}, c.arctic),
              c.tenths)
        << c.credit_hundredths << " " << c.penalty_ten_thousandths;
  }
  // 50 + 2 + 8, and the bonuses: 100 for an arctic partner, 300 for the special station.
  EXPECT_EQ(QsoValueHundredths({50, 10}, {48, 2}, false), 6000);
  EXPECT_EQ(QsoValueHundredths({50, 10}, {67, 2}, true), 47500);
  EXPECT_EQ(PenaltyTenThousandths(6200, 150), 930000);
}

}  // namespace
}  // namespace zelk

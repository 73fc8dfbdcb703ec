#include "report/listing_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "support/listing_rows.h"
#include "support/qso_tables.h"

namespace zelk {
namespace {

// The maker's rows of `qsos`, in their order.
std::vector<ListingRow> MadeRows(const std::vector<QsoRecord>& qsos, int32_t& band_changes) {
  ListingRowMaker maker(band_changes);
  std::vector<ListingRow> rows;
  for (const QsoRecord& qso : qsos) rows.push_back(maker.Make(qso));
  return rows;
}

void ExpectReferenceRows(const std::vector<QsoRecord>& qsos, int32_t band_changes) {
  int32_t counted = band_changes;
  const std::vector<ListingRow> made = MadeRows(qsos, counted);
  const std::vector<ListingRow> expected = testing::ReferenceRows(qsos, band_changes);
  ASSERT_EQ(made.size(), expected.size());
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_EQ(testing::DumpRow(made[i]), testing::DumpRow(expected[i])) << "QSO " << i;
  }
  // The counter as the last change left it.
  EXPECT_EQ(counted, expected.empty() ? band_changes : expected.back().band_change);
}

TEST(ListingRowTest, TimesAsTheirSplitsGiveThem) {
  // Times that the maker takes from the day it remembers and times that it splits: the first
  // QSO at +0 (the time it starts from) and at -0, whole seconds through a day and across
  // midnight, a fraction, a duration, negative and huge values, NaN, the same time again.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double day = ComposeTimeValue(730559, 0, 0, 0);
  for (double first : {0.0, -0.0, day}) {
    std::vector<double> times = {first,         first,
                                 day + 59,      day + 60,
                                 day + 3599,    day + 3600,
                                 day + 86399,   day + 86400,
                                 day + 86400.5, day + 86401,
                                 day,           3725,
                                 -90000,        1e300,
                                 nan,           nan,
                                 day + 7,       0.0,
                                 -0.0,          0.0,
                                 day - 1,       86400.0 * 3652060,
                                 day + 12};
    std::vector<QsoRecord> qsos;
    for (size_t i = 0; i < times.size(); ++i) {
      qsos.push_back({static_cast<double>(i + 1), times[i], 7, "C", 1, 1, 1, 1, 1, 0});
    }
    ExpectReferenceRows(qsos, 0);
  }
}

TEST(ListingRowTest, BandChangesAsTheRuleCountsThem) {
  // A change on every other QSO, none on a QSO numbered 1 (which starts afresh, also in the
  // middle of a listing), NaN frequencies (which differ from every frequency, themselves too),
  // -0 and 0 (which are equal); from below zero, from 0 and up to the largest count.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<double, double>> nr_and_freq = {
      {1, 7},    {2, 7},     {3, 14},    {4, 14},  {1, 3.5}, {2, 3.5}, {3, 7},
      {4, -0.0}, {5, 0},     {6, nan},   {7, nan}, {8, 7},   {1, nan}, {2, 7},
      {3, 7},    {4, 1e300}, {5, 1e300}, {6, 28},  {2, 28},  {3, 21}};
  std::vector<QsoRecord> qsos;
  for (const auto& [nr, freq] : nr_and_freq) {
    qsos.push_back({nr, ComposeTimeValue(730559, 12, 0, 0), freq, "C", 1, 1, 1, 1, 1, 0});
  }
  for (int32_t start : {0, -12, INT32_MAX - 3, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(start);
    ExpectReferenceRows(qsos, start);
  }
}

TEST(ListingRowTest, RandomQsosGiveTheReferenceRows) {
  std::mt19937_64 random(20270104);
  std::vector<QsoRecord> qsos;
  for (int nr = 1; nr <= 5000; ++nr) {
    QsoRecord qso;
    qso.Nr = random() % 50 == 0 ? 1 : nr;
    const double previous = qsos.empty() ? 0 : qsos.back().Time;
    switch (random() % 5) {
      case 0:
        qso.Time = previous;
        break;
      case 1:
        qso.Time = previous + static_cast<double>(random() % 4000);
        break;
      case 2:
        qso.Time = previous + 86400.0 * static_cast<double>(random() % 3) - 86400;
        break;
      case 3:
        qso.Time = ComposeTimeValue(static_cast<int32_t>(random() % 4000000),
                                    static_cast<int16_t>(random() % 24),
                                    static_cast<int16_t>(random() % 60),
                                    static_cast<int16_t>(random() % 60)) +
                   (random() % 4 == 0 ? 0.25 : 0);
        break;
      default:
        qso.Time =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 90) - 40) *
            (random() % 3 == 0 ? -1 : 1);
    }
    qso.Freq = random() % 4 == 0 ? static_cast<double>(random() % 4) : 7;
    qso.Call = std::string(random() % 12, 'K');
    qso.my1 = static_cast<double>(random() % 2000);
    qso.ur1 = static_cast<double>(random() % 2000) / 2;
    qso.ur2 = static_cast<double>(random() % 200) - 100;
    qso.ur3 = static_cast<double>(random() % 400) - 200;
    qso.point = static_cast<double>(random() % 100);
    qso.remark = static_cast<double>(random() % 3);
    qsos.push_back(qso);
  }
  ExpectReferenceRows(qsos, 0);
}

TEST(ListingRowTest, FinishLeavesTheSplitOfTheLastTime) {
  // The last time is one the maker took from its day without a split, and one it split.
  const double day = ComposeTimeValue(730559, 0, 0, 0);
  for (double last : {day + 4000, day + 4000.5, -7.0}) {
    int32_t band_changes = 0;
    ListingRowMaker maker(band_changes);
    maker.Make(QsoRecord{1, day + 10, 7, "C", 1, 1, 1, 1, 1, 0});
    maker.Make(QsoRecord{2, last, 7, "C", 1, 1, 1, 1, 1, 0});
    DateTimeState date_time;
    maker.Finish(date_time);
    DateTimeState expected;
    SplitTimeValue(last, expected);
    EXPECT_EQ(date_time.day_number, expected.day_number) << last;
    EXPECT_EQ(std::tie(date_time.date.day, date_time.date.month, date_time.date.year),
              std::tie(expected.date.day, expected.date.month, expected.date.year))
        << last;
    EXPECT_EQ(
        std::tie(date_time.clock.hours, date_time.clock.minutes, date_time.clock.seconds,
                 date_time.clock.hours_int, date_time.clock.minutes_int,
                 date_time.clock.seconds_int),
        std::tie(expected.clock.hours, expected.clock.minutes, expected.clock.seconds,
                 expected.clock.hours_int, expected.clock.minutes_int, expected.clock.seconds_int))
        << last;
  }
  // No row: the fields stay as they were.
  int32_t band_changes = 0;
  ListingRowMaker maker(band_changes);
  DateTimeState date_time;
  date_time.day_number = 5;
  date_time.date = {1, 2, 2003};
  date_time.clock.minutes = 4;
  maker.Finish(date_time);
  EXPECT_EQ(date_time.day_number, 5);
  EXPECT_EQ(date_time.date.year, 2003);
  EXPECT_EQ(date_time.clock.minutes, 4);
}

TEST(ListingRowTest, ARecordOfTheTableGivesTheRowOfItsQso) {
  testing::QsoTables qsos;
  qsos.Store({{1, ComposeTimeValue(730559, 12, 34, 0), 14, "X1AA", 7, 999, 55, -37, 26, 1},
              {2, ComposeTimeValue(730560, 0, 1, 0), 7, "ABCDEFGHIJKLMNOPQRST", 1000, 0.5, -0.0,
               180, 0, 2}});
  const std::vector<QsoRecord> stored = testing::StoredQsos(qsos.engine, qsos.tables.database);
  const std::vector<ListingRow> expected = testing::ReferenceRows(stored, 0);
  int32_t band_changes = 0;
  ListingRowMaker maker(band_changes);
  size_t i = 0;
  ForEachRecord(qsos.engine, qsos.tables.database, [&](const TableCursor& record) {
    ASSERT_LT(i, expected.size());
    EXPECT_EQ(testing::DumpRow(maker.Make(record)), testing::DumpRow(expected[i++]));
  });
  EXPECT_EQ(i, expected.size());
  EXPECT_EQ(band_changes, 1);
}

}  // namespace
}  // namespace zelk

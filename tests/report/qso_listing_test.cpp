#include "report/qso_listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "report/listing_row_text.h"
#include "support/listing_rows.h"
#include "support/qso_tables.h"

namespace zelk {
namespace {

constexpr char kHeader[] =
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\n";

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

// The listing as the plain twin writes it: the header and the ListingRowText of each QSO's
// row, the rows worked out plainly from the records as the table gives them back.
std::string PlainListing(testing::QsoTables& qsos, int32_t band_changes = 0) {
  const std::vector<QsoRecord> stored = testing::StoredQsos(qsos.engine, qsos.tables.database);
  std::string text = kHeader;
  for (const ListingRow& row : testing::ReferenceRows(stored, band_changes)) {
    text += ListingRowText(row) + "\n";
  }
  return text;
}

std::string Listing(testing::QsoTables& qsos) {
  StringOutput out;
  DateTimeState date_time;
  int32_t band_changes = 0;
  WriteQsoListing(out, qsos.engine, qsos.tables.database, date_time, band_changes);
  return out.text();
}

TEST(QsoListingTest, EveryFieldAsThePlainTwinWritesItOnAwkwardValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double day = ComposeTimeValue(730559, 0, 0, 0);  // 15-03-2001
  const std::vector<QsoRecord> cases = {
      // frequencies: halves, widths, signs
      {1, day, 3.55, "A", 1, 1, 1, 1, 1, 0},
      {2, day, 0.05, "A", 1, 1, 1, 1, 1, 0},
      {3, day, 99.95, "A", 1, 1, 1, 1, 1, 0},
      {4, day, 999.95, "A", 1, 1, 1, 1, 1, 0},
      {5, day, -3.5, "A", 1, 1, 1, 1, 1, 0},
      {6, day, -0.0, "A", 1, 1, 1, 1, 1, 0},
      {7, day, 1e20, "A", 1, 1, 1, 1, 1, 0},
      {8, day, static_cast<double>(14.025f), "A", 1, 1, 1, 1, 1, 0},
      {9, day, inf, "A", 1, 1, 1, 1, 1, 0},
      // calls: empty, as wide as the column, wider, the longest kept
      {10, day, 7, "", 1, 1, 1, 1, 1, 1},
      {11, day, 7, "ABCDEFGHIJKLMNO", 1, 1, 1, 1, 1, 2},
      {12, day, 7, "ABCDEFGHIJKLMNOP", 1, 1, 1, 1, 1, 0},
      {13, day, 7, "ABCDEFGHIJKLMNOPQRST", 1, 1, 1, 1, 1, 0},
      // serials: signs, fractions, widths
      {14, day, 7, "S", -0.0, -5, 1, 1, 1, 0},
      {15, day, 7, "S", 0.5, 999.5, 1, 1, 1, 0},
      {16, day, 7, "S", 999.4, 1.5, 1, 1, 1, 0},
      {17, day, 7, "S", 9999, 10000, 1, 1, 1, 0},
      {18, day, 7, "S", 99999, 100000, 1, 1, 1, 0},
      {19, day, 7, "S", 12345.5, 1e10, 1, 1, 1, 0},
      {20, day, 7, "S", nan, -inf, 1, 1, 1, 0},
      {21, day, 7, "S", -999.5, 2147483648.0, 1, 1, 1, 0},
      // positions: zeros, halves, rounding to 1000, long texts
      {22, day, 7, "P", 1, 1, -0.0, 0, 1, 0},
      {23, day, 7, "P", 1, 1, 0.5, -1.5, 1, 0},
      {24, day, 7, "P", 1, 1, -12.7, 999.5, 1, 0},
      {25, day, 7, "P", 1, 1, 1e20, -1e20, 1, 0},
      {26, day, 7, "P", 1, 1, nan, -0.4, 1, 0},
      {27, day, 7, "P", 1, 1, 100, 180, 1, 0},
      // points
      {28, day, 7, "Q", 1, 1, 1, 1, -0.0, 0},
      {29, day, 7, "Q", 1, 1, 1, 1, 999.5, 0},
      {30, day, 7, "Q", 1, 1, 1, 1, 1000, 0},
      {31, day, 7, "Q", 1, 1, 1, 1, -3, 0},
      {32, day, 7, "Q", 1, 1, 1, 1, 0.5, 0},
      {33, day, 7, "Q", 1, 1, 1, 1, 2.5, 0},
      // times: a duration, a year before 2000, far outside the calendar, negative
      {34, 3725, 7, "T", 1, 1, 1, 1, 1, 0},
      {35, ComposeTimeValue(729000, 23, 59, 59), 7, "T", 1, 1, 1, 1, 1, 0},
      {36, 1e300, 7, "T", 1, 1, 1, 1, 1, 0},
      {37, -90000, 7, "T", 1, 1, 1, 1, 1, 0},
      {38, -0.0, 7, "T", 1, 1, 1, 1, 1, 0},
      // received serial, position and points each at and just past the edges of their tables,
      // the other three ordinary: -0, the ends, one beyond, the int32_t ends, a fraction, NaN
      {39, day, 7, "E", 1, -0.0, 1, 1, 1, 0},
      {40, day, 7, "E", 1, 9999, -999, 999, 999, 0},
      {41, day, 7, "E", 1, 0, 999, -999, 0, 0},
      {42, day, 7, "E", 1, -1, 1, 1, 1, 0},
      {43, day, 7, "E", 1, 1, 1000, 1, 1, 0},
      {44, day, 7, "E", 1, 1, 1, -1000, 1, 0},
      {45, day, 7, "E", 1, 1, -0.0, -0.0, 1, 0},
      {46, day, 7, "E", 1, -2147483648.0, 1, 1, 1, 0},
      {47, day, 7, "E", 1, 1, -2147483648.0, 2147483647.0, 1, 0},
      {48, day, 7, "E", 1, 1, 1, 1, -2147483648.0, 0},
      {49, day, 7, "E", 1, 1, 1, 1, -1, 0},
      {50, day, 7, "E", 1, 1, 1, 1, 999.5, 0},
      {51, day, 7, "E", 1, 1, 1, nan, 1, 0},
      {52, day, 7, "E", 1, nan, 1, 1, 1, 0},
      {53, day, 7, "E", 1, 1, 1, 1, nan, 0},
      {54, day, 7, "E", 1, 1, -1e10, 1, 1, 0},
  };
  testing::QsoTables qsos;
  qsos.Store(cases);
  EXPECT_EQ(Listing(qsos), PlainListing(qsos));
}

TEST(QsoListingTest, SerialsPointsAndTimesThroughTheDayAsThePlainTwinWritesThem) {
  // Sent serials counting up by one across every change of length, with breaks: a repeat, a
  // step back, a fraction, -0, jumps, and -1 after serials whose text is not kept; times stepping
  // across minutes, hours and days in whole seconds, with a fraction and a negative time among
  // them, these and others also twice in a row.
  std::vector<double> serials;
  for (double start : {0.0, 95.0, 995.0, 9995.0, 99995.0, 999995.0, 9999995.0}) {
    for (int i = 0; i < 10; ++i) serials.push_back(start + i);
  }
  for (double odd : {7.0, 7.0, 6.0, 7.5, 8.0, -0.0, 1.0, 2.0, 2147483647.0, 2147483648.0, 8.0, 8.5,
                     -1.0, 3000000.0, -1.0}) {
    serials.push_back(odd);
  }
  const double day = ComposeTimeValue(730559, 0, 0, 0);
  std::vector<double> times;
  for (double t = day - 130; t < day + 3 * 3600; t += 97) times.push_back(t);
  times.insert(times.begin() + 40, {day + 59.5, day + 59.5, day + 60, day + 60, -61, -61,
                                    day + 86399, day + 86400 * 2, day + 86400 * 2});
  // Received serials and points take every value that the tables of their texts hold, and
  // some beyond.
  std::vector<QsoRecord> records;
  for (size_t i = 0; i < 10050; ++i) {
    const auto n = static_cast<double>(i);
    records.push_back({n + 1, times[i % times.size()], 7, "C", serials[i % serials.size()], n, 1, 1,
                       static_cast<double>(i % 1100), 0});
  }
  testing::QsoTables qsos;
  qsos.Store(records);
  StringOutput out;
  DateTimeState date_time;
  int32_t band_changes = 0;
  WriteQsoListing(out, qsos.engine, qsos.tables.database, date_time, band_changes);
  EXPECT_EQ(out.text(), PlainListing(qsos));
  // The date and clock as the split of the last QSO's time leaves them.
  DateTimeState last;
  SplitTimeValue(records.back().Time, last);
  EXPECT_EQ(date_time.day_number, last.day_number);
  EXPECT_EQ(std::tie(date_time.date.day, date_time.date.month, date_time.date.year),
            std::tie(last.date.day, last.date.month, last.date.year));
  EXPECT_EQ(
      std::tie(date_time.clock.hours, date_time.clock.minutes, date_time.clock.seconds,
               date_time.clock.hours_int, date_time.clock.minutes_int, date_time.clock.seconds_int),
      std::tie(last.clock.hours, last.clock.minutes, last.clock.seconds, last.clock.hours_int,
               last.clock.minutes_int, last.clock.seconds_int));
}

TEST(QsoListingTest, BandChangeNumbersAsThePlainTwinWritesThem) {
  // Every QSO on another band than the one before: the numbers count up through every change of
  // their length, also from below zero, and stop at the largest.
  const double time = ComposeTimeValue(730559, 12, 34, 0);
  std::vector<QsoRecord> records;
  for (size_t i = 0; i < 10050; ++i) {
    records.push_back(
        {static_cast<double>(i + 1), time, i % 2 == 0 ? 7.0 : 14.0, "C", 1, 1, 1, 1, 1, 0});
  }
  testing::QsoTables qsos;
  qsos.Store(records);
  for (int32_t start : {0, -12, INT32_MAX - 5}) {
    StringOutput out;
    DateTimeState date_time;
    int32_t band_changes = start;
    WriteQsoListing(out, qsos.engine, qsos.tables.database, date_time, band_changes);
    EXPECT_EQ(out.text(), PlainListing(qsos, start)) << "from " << start;
  }
}

// Random numbers for the tests of random QSOs and rows.
struct RandomNumbers {
  explicit RandomNumbers(uint64_t seed) : random(seed) {}

  double Pick(std::initializer_list<double> some) { return some.begin()[random() % some.size()]; }
  // A number of the kinds a log gives, and now and then one that no log gives.
  double Number(double scale) {
    switch (random() % 6) {
      case 0:
        return static_cast<double>(random() % 100000) / Pick({1, 2, 10, 100, 1000});
      case 1:
        return -static_cast<double>(random() % 2000) / Pick({1, 2, 10});
      case 2:
        return static_cast<double>(static_cast<float>((random() % 1000000) / 1000.0));
      case 3:
        return std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 90));
      default:
        return static_cast<double>(random() % 1000) * scale;
    }
  }

  std::mt19937_64 random;
};

TEST(QsoListingTest, EveryFieldAsThePlainTwinWritesItOnRandomQsos) {
  RandomNumbers numbers(20261223);
  std::mt19937_64& random = numbers.random;
  auto pick = [&](std::initializer_list<double> some) { return numbers.Pick(some); };
  auto number = [&](double scale) { return numbers.Number(scale); };
  std::vector<QsoRecord> records;
  for (int nr = 1; nr <= 3000; ++nr) {
    QsoRecord qso;
    qso.Nr = nr;
    // Mostly the minute of the QSO before, now and then that minute of another day.
    const double previous_time = records.empty() ? 0 : records.back().Time;
    switch (random() % 4) {
      case 0:
        qso.Time = previous_time + static_cast<double>(random() % 20);
        break;
      case 1:
        qso.Time = previous_time + 86400.0 * pick({-1, 1, 36500});
        break;
      default:
        qso.Time = ComposeTimeValue(static_cast<int32_t>(730000 + random() % 3000),
                                    static_cast<int16_t>(random() % 24),
                                    static_cast<int16_t>(random() % 60), 0) +
                   (random() % 8 == 0 ? number(1) : 0);
    }
    qso.Freq = random() % 3 == 0 ? pick({3.5, 7, 14}) : number(0.03);
    qso.Call = std::string(random() % 21, static_cast<char>('A' + random() % 26));
    qso.my1 = random() % 2 ? nr : number(1);
    qso.ur1 = number(1);
    qso.ur2 = number(0.1);
    qso.ur3 = number(0.2);
    qso.point = number(0.3);
    qso.remark = static_cast<double>(random() % 3);
    records.push_back(qso);
  }
  testing::QsoTables qsos;
  qsos.Store(records);
  const std::string listing = Listing(qsos);
  const std::string expected = PlainListing(qsos);
  ASSERT_EQ(listing.size(), expected.size());
  // The first line that differs, not the whole text.
  for (size_t at = 0, end = 0; at < expected.size(); at = end + 1) {
    end = expected.find('\n', at);
    ASSERT_EQ(listing.substr(at, end - at), expected.substr(at, end - at));
  }
}

// The lines of `rows` as WriteListingLines writes them, and as ListingRowText does.
void ExpectPlainLines(const std::vector<ListingRow>& rows) {
  StringOutput out;
  WriteListingLines(out, rows);
  std::string expected;
  for (const ListingRow& row : rows) expected += ListingRowText(row) + "\n";
  ASSERT_EQ(out.text().size(), expected.size());
  // The first line that differs, not the whole text.
  for (size_t at = 0, end = 0, row = 0; at < expected.size(); at = end + 1, ++row) {
    end = expected.find('\n', at);
    ASSERT_EQ(out.text().substr(at, end - at), expected.substr(at, end - at)) << "row " << row;
  }
}

TEST(QsoListingTest, AwkwardRowsAsThePlainTwinWritesThem) {
  // Each row changes the one before, so that the texts that the writer keeps from line to line
  // are taken, changed in place or made again: the clock within its two digits each and
  // beyond them, dates of every width, frequencies whose head is kept or too long to keep, the
  // sent serial and the band change number counting up across each change of their length,
  // remarks that only equal their numbers, and calls of every length.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string long_call(47, 'W');
  std::vector<ListingRow> rows;
  ListingRow row{{15, 3, 2001}, 12, 34, 14, "X1AA", 7, 999, 55, 37, 26, 0, false, 0};
  auto next = [&](auto change) {
    change(row);
    rows.push_back(row);
  };
  auto same = [](ListingRow&) {};
  next(same);
  next(same);
  const std::pair<int16_t, int16_t> kClocks[] = {
      {12, 35}, {13, 0},  {100, 0}, {5, 0},   {5, 99},         {5, 100}, {5, -1},
      {-1, 0},  {23, 59}, {0, 0},   {99, 99}, {32767, -32768}, {7, 7}};
  for (const auto& clock : kClocks) {
    next([&](ListingRow& r) { r.hours = clock.first, r.minutes = clock.second; });
  }
  for (DateFields date : std::vector<DateFields>{{16, 3, 2001},
                                                 {31, 12, 1999},
                                                 {0, 0, 0},
                                                 {123, 4, 2001},
                                                 {1, 1, 32767},
                                                 {-5, -5, -32768},
                                                 {31, 12, 9999},
                                                 {15, 3, 2001}}) {
    next([&](ListingRow& r) { r.date = date; });
    next([&](ListingRow& r) { ++r.minutes; });
    next(same);
  }
  for (double freq : {14.0, 3.55, -0.0, 0.0, 0.0, nan, nan, 1e20, 1e20, -1e300, 999.95, 7.0}) {
    next([&](ListingRow& r) { r.freq = freq; });
    next([&](ListingRow& r) { ++r.minutes; });
  }
  for (double sent :
       {8.0,    9.0,          10.0,         11.0,         99.0,    100.0,     101.0, 999.0,
        1000.0, 1001.0,       9999.0,       10000.0,      10001.0, 9999999.0, 1e7,   1e7 + 1,
        5.5,    6.5,          -0.0,         1.0,          nan,     nan,       -1.0,  0.0,
        1.0,    2147483647.0, 2147483648.0, 2147483649.0, inf,     3.0,       4.0}) {
    next([&](ListingRow& r) { r.sent_serial = sent; });
  }
  for (int32_t change : {1,         2,
                         3,         9,
                         10,        11,
                         99,        100,
                         999,       1000,
                         1001,      9999,
                         10000,     10001,
                         -1,        0,
                         1,         INT32_MAX - 1,
                         INT32_MAX, INT32_MAX,
                         INT32_MIN, INT32_MIN + 1,
                         5}) {
    next([&](ListingRow& r) { r.band_changed = true, r.band_change = change; });
    next([&](ListingRow& r) { r.band_changed = change % 2 == 0; });
  }
  for (double remark : {0.0, 1.0, 2.0, 3.0, -0.0, nan, 1.0000000000000002, -1.0, 2.0}) {
    next([&](ListingRow& r) { r.band_changed = false, r.remark = remark; });
  }
  for (size_t length : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 20, 47, 4}) {
    next([&](ListingRow& r) { r.call = std::string_view(long_call).substr(0, length); });
  }
  // The received serial, the position and the points at and beyond the edges of the tables of
  // their texts.
  const struct {
    double serial, latitude, longitude, points;
  } kTableEdges[] = {
      {-0.0, 1, 1, 1},
      {9999, -999, 999, 999},
      {0, 999, -999, 0},
      {-1, 1, 1, 1},
      {1, 1000, 1, 1},
      {1, 1, -1000, 1},
      {1, -0.0, -0.0, 1},
      {-2147483648.0, 1, 1, 1},
      {1, -2147483648.0, 2147483647.0, 1},
      {1, 1, 1, -2147483648.0},
      {1, 1, 1, -1},
      {1, 1, 1, 999.5},
      {1, 1, nan, 1},
      {nan, 1, 1, 1},
      {1, 1, 1, nan},
      {1, -1e10, 1, 1},
      {10000, 1, 1, 1000},
      {0.5, 0.5, 0.5, 0.5},
      {1e300, -1e300, inf, -inf},
      {1, 1, 1, -0.0},
      {1, 1, 1, 1},
  };
  for (const auto& edge : kTableEdges) {
    next([&](ListingRow& r) {
      r.received_serial = edge.serial, r.latitude = edge.latitude, r.longitude = edge.longitude;
      r.points = edge.points;
    });
  }
  ExpectPlainLines(rows);
}

TEST(QsoListingTest, RandomRowsAsThePlainTwinWritesThem) {
  RandomNumbers numbers(20270104);
  std::mt19937_64& random = numbers.random;
  auto pick = [&](std::initializer_list<double> some) { return numbers.Pick(some); };
  auto number = [&](double scale) { return numbers.Number(scale); };
  auto small = [&](int range) {
    return static_cast<int16_t>(static_cast<int>(random() % range) - 2);
  };
  std::vector<std::string> calls;
  for (int i = 0; i < 64; ++i)
    calls.push_back(std::string(random() % 22, static_cast<char>('A' + i % 26)));
  std::vector<ListingRow> rows;
  ListingRow row;
  for (int i = 0; i < 20000; ++i) {
    // Each part mostly as in the row before, else mostly as logs give it, now and then not.
    if (random() % 4 == 0)
      row.date = {small(35), small(15), static_cast<int16_t>(1995 + random() % 10)};
    if (random() % 100 == 0) row.date.year = static_cast<int16_t>(random());
    if (random() % 2 == 0) row.minutes = static_cast<int16_t>((row.minutes + 1) % 60);
    if (random() % 8 == 0) row.hours = small(27);
    if (random() % 200 == 0) row.hours = static_cast<int16_t>(random());
    if (random() % 4 == 0) row.freq = random() % 2 ? pick({3.5, 7, 14, 21, 28}) : number(0.03);
    row.call = calls[random() % calls.size()];
    row.sent_serial = random() % 3 ? row.sent_serial + 1 : number(1);
    row.received_serial = number(1);
    row.latitude = number(0.1);
    row.longitude = number(0.2);
    row.points = number(0.3);
    row.remark = static_cast<double>(random() % 4);
    row.band_changed = random() % 3 == 0;
    if (row.band_changed && row.band_change < INT32_MAX && random() % 4 != 0) {
      ++row.band_change;  // as a listing counts
    } else if (row.band_changed) {
      row.band_change = static_cast<int32_t>(random());
    }
    rows.push_back(row);
  }
  ExpectPlainLines(rows);
}

}  // namespace
}  // namespace zelk

// The judge's clock: dates and times as minutes since 2000-01-01 00:00 and back.

#include "judge/utc_minute.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(UtcMinuteTest, StampsAndMinutes) {
  struct Case {
    const char* stamp;
    int64_t minute;
  };
  const Case cases[] = {
      {"2000-01-01T00:00", 0},
      {"2000-01-01T00:01", 1},
      {"1999-12-31T23:59", -1},
      {"2000-03-01T00:00", (31 + 29) * 1440},  // 2000 is a leap year
      {"2026-03-14T12:00", 13780080},
      {"0001-01-01T00:00", -1051371360},
      {"9999-12-31T23:59", 4207593599},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadUtcStamp(c.stamp), c.minute) << c.stamp;
    EXPECT_EQ(UtcStampText(c.minute), c.stamp);
  }
  EXPECT_EQ(ReadUtcStamp("2026-03-14 12:00"), 13780080);
  EXPECT_EQ(UtcDateText(13780080 + 754), "2026-03-15");  // 12:00 and 12 h 34 min
  EXPECT_EQ(UtcClockText(13780080 + 754), "00:34");
}

TEST(UtcMinuteTest, WhatIsNoStamp) {
  for (const char* text :
       {"", "2026-03-14", "2026-03-14T12:0", "2026-03-14T12:000", "2026-02-29T12:00",
        "2026-04-31T12:00", "2026-13-01T12:00", "2026-03-14T24:00", "2026-03-14T12:60",
        "2026-3-14T12:00", "2026-03-14X12:00", "+026-03-14T12:00", "2026-03-14T1a:00"}) {
    EXPECT_EQ(ReadUtcStamp(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace zelk

// The rate chart of a station page: which hours it covers, its bars stacked by band, and what
// it says of the QSOs it leaves out.

#include "judge/site_rate_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judge/season_builder.h"

namespace zelk {
namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SiteRateChartTest, Hours) {
  const struct {
    const char* name;
    std::vector<std::string> qsos;  // as season_builder.h writes them
    std::vector<std::string> wanted;
    size_t bars;
  } cases[] = {
      {"two hours, two bands stacked in the first",
       {"12:05 80 A 1 1 0/0", "12:50 80 B 1 1 0/0", "12:59 40 C 1 1 0/0", "13:10 40 D 1 1 0/0"},
       {"from 2026-03-14 12:00 to 2026-03-14 13:59", ">12</text>", ">13</text>",
        ">2026-03-14</text>", "at most 3 QSOs in an hour",
        // 3 QSOs fill the 216 units above the base line at 230: 80 m takes 144, 40 m 72.
        "data-band=\"80\" x=\"252.5\" y=\"86\" width=\"60\" height=\"144\"",
        "data-band=\"40\" x=\"252.5\" y=\"14\" width=\"60\" height=\"72\"",
        "<title>2026-03-14 12:00-12:59: 3 QSOs (80 m 2, 40 m 1)</title>",
        "<span><i class=\"swatch\" data-band=\"80\"></i>80 m 2</span>"},
       3},
      {"over midnight: the date where the day begins",
       {"23:30 20 A 1 1 0/0", "15 00:10 20 B 1 1 0/0"},
       {">23</text>", ">00</text>", ">2026-03-14</text>", ">2026-03-15</text>"},
       2},
      {"a QSO days away is left out, the hours with most QSOs kept",
       {"12:00 15 A 1 1 0/0", "13:00 15 B 1 1 0/0", "19 09:00 15 C 1 1 0/0"},
       {"from 2026-03-14 12:00 to 2026-03-14 13:59", "1 QSO is logged outside these hours.",
        "<span>1 QSO outside these hours</span>"},
       2},
      {"no QSO", {}, {"<p>No QSOs to chart.</p>"}, 0},
  };
  for (const auto& c : cases) {
    LogVerdict log;
    log.submission.call = "A1A";
    for (size_t i = 0; i < c.qsos.size(); ++i) {
      log.submission.qsos.push_back(testing::ParseQso(c.qsos[i], static_cast<int32_t>(i + 1)));
    }
    const std::string chart = RateChart(log);
    for (const std::string& part : c.wanted) {
      EXPECT_NE(chart.find(part), std::string::npos) << c.name << ": " << part << "\n" << chart;
    }
    EXPECT_EQ(Occurrences(chart, "<rect class=\"bar\""), c.bars) << c.name;
  }
}

// A log spread over more than two days covers the 48 hours that hold the most QSOs, the
// earliest of them on a tie.
TEST(SiteRateChartTest, AtMostTwoDays) {
  LogVerdict log;
  log.submission.call = "A1A";
  for (int day = 14; day <= 20; ++day) {
    for (int hour = 0; hour < 24; ++hour) {
      const int qsos = day == 17 ? 2 : 1;
      for (int q = 0; q < qsos; ++q) {
        log.submission.qsos.push_back(testing::ParseQso(std::to_string(day) + " " +
                                                            std::to_string(hour) + ":0" +
                                                            std::to_string(q) + " 10 X 1 1 0/0",
                                                        1));
      }
    }
  }
  const std::string chart = RateChart(log);
  EXPECT_NE(chart.find("from 2026-03-16 00:00 to 2026-03-17 23:59"), std::string::npos);
  EXPECT_NE(chart.find("120 QSOs are logged outside these hours."), std::string::npos);
  EXPECT_EQ(Occurrences(chart, "<rect class=\"bar\""), 48u);
}

}  // namespace
}  // namespace zelk

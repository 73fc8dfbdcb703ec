#pragma once

#include <cstdint>
#include <string>

#include "judge/judged_season.h"

namespace zelk {

// The longest stretch of hours a rate chart shows.
inline constexpr int64_t kRateChartHours = 48;

// The rate chart of a station page: the QSOs of `log` per clock hour of their logged time
// (UTC), stacked by band from 160 m at the bottom, as an inline SVG (class "rate") with its
// axes, hour and date labels, one rect of class "bar" (data-band the metres) per hour and band
// with QSOs (each hour's in a group titled with its counts), then a legend of the bands with
// their counts. It covers the hours from the first QSO's to the last's; a log whose times
// spread over more than kRateChartHours gets the stretch of that many hours that holds the most
// QSOs (the earliest of those), and says how many it leaves out. A log without QSOs gets a line
// saying so.
std::string RateChart(const LogVerdict& log);

// The style rules the chart needs, for the page's style sheet.
std::string RateChartStyle();

}  // namespace zelk

#include "judge/site_rate_chart.h"

#include <algorithm>
#include <array>
#include <vector>

#include "contest/bands.h"
#include "judge/log_checking_report.h"
#include "judge/site_page.h"
#include "judge/utc_minute.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

// The band colours (Okabe and Ito's, told apart also with a red-green weakness), 160 m first.
constexpr std::array<const char*, kBandCount> kBandColours = {
    "#0072b2", "#e69f00", "#009e73", "#cc79a7", "#56b4e9", "#d55e00",
};

// The chart's frame in its own units (a tenth of a unit is the finest step drawn).
constexpr int64_t kWidth = 1000;
constexpr int64_t kHeight = 280;
constexpr int64_t kLeft = 46;  // room for the counts
constexpr int64_t kRight = 8;
constexpr int64_t kTop = 14;
constexpr int64_t kBottom = 50;  // room for the hours and dates
constexpr int64_t kBase = kHeight - kBottom;

int64_t HourOf(int64_t minute) {
  return minute >= 0 ? minute / 60 : -((-minute + 59) / 60);
}

// The band index (0 for 160 m) of a QSO's band, or -1.
int BandIndex(int16_t metres) {
  for (int b = 0; b < kBandCount; ++b) {
    if (kContestBands[b].metres == metres) return b;
  }
  return -1;
}

// A length in tenths of a unit as SVG writes it: "123.4", "12".
std::string Tenths(int64_t tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths < 0 && tenths > -10) text = "-0";
  const int64_t rest = (tenths < 0 ? -tenths : tenths) % 10;
  if (rest != 0) {
    text += '.';
    text += std::to_string(rest);
  }
  return text;
}

// The step of the count axis: 1, 2 or 5 times a power of ten, giving at most five steps.
int64_t CountStep(int64_t most) {
  for (int64_t power = 1;; power *= 10) {
    for (int64_t step : {power, 2 * power, 5 * power}) {
      if (most <= 5 * step) return step;
    }
  }
}

// The first hour of the chart: the first QSO's, or that of the stretch of kRateChartHours
// holding the most QSOs when the log's hours spread wider.
int64_t FirstHour(std::vector<int64_t> hours) {
  std::sort(hours.begin(), hours.end());
  if (hours.back() - hours.front() < kRateChartHours) return hours.front();
  int64_t best = hours.front();
  size_t best_count = 0;
  size_t end = 0;
  for (size_t begin = 0; begin < hours.size(); ++begin) {
    if (begin > 0 && hours[begin] == hours[begin - 1]) continue;
    while (end < hours.size() && hours[end] < hours[begin] + kRateChartHours) ++end;
    if (end - begin > best_count) {
      best_count = end - begin;
      best = hours[begin];
    }
  }
  return best;
}

}  // namespace

std::string RateChart(const LogVerdict& log) {
  const std::vector<LoggedQso>& qsos = log.submission.qsos;
  std::vector<int64_t> hours;
  hours.reserve(qsos.size());
  for (const LoggedQso& qso : qsos) {
    if (BandIndex(qso.band) >= 0) hours.push_back(HourOf(qso.minute));
  }
  if (hours.empty()) return "<p>No QSOs to chart.</p>\n";

  const int64_t first = FirstHour(hours);
  int64_t last = first;
  for (int64_t hour : hours) {
    if (hour >= first && hour < first + kRateChartHours) last = std::max(last, hour);
  }
  const int64_t span = last - first + 1;
  std::vector<std::array<int64_t, kBandCount>> counts(static_cast<size_t>(span));
  std::array<int64_t, kBandCount> band_totals{};
  int64_t outside = 0;
  for (const LoggedQso& qso : qsos) {
    const int b = BandIndex(qso.band);
    if (b < 0) continue;
    const int64_t hour = HourOf(qso.minute);
    if (hour < first || hour > last) {
      ++outside;
      continue;
    }
    ++counts[static_cast<size_t>(hour - first)][static_cast<size_t>(b)];
    ++band_totals[static_cast<size_t>(b)];
  }
  int64_t most = 1;
  for (const auto& hour : counts) {
    int64_t total = 0;
    for (int64_t n : hour) total += n;
    most = std::max(most, total);
  }
  const int64_t step = CountStep(most);
  const int64_t top = (most + step - 1) / step * step;
  const int64_t plot = (kWidth - kLeft - kRight) * 10;  // tenths
  const int64_t slot = plot / span;
  const int64_t bar = std::min<int64_t>(slot * 8 / 10, 600);  // a few hours get no wide slabs
  // The height in tenths of `n` QSOs.
  auto height = [&](int64_t n) { return n * (kBase - kTop) * 10 / top; };

  const std::string call = HtmlText(ShownText(log.submission.call));
  const std::string from = UtcDateText(first * 60) + " " + UtcClockText(first * 60);
  const std::string to = UtcDateText(last * 60) + " " + UtcClockText(last * 60 + 59);
  std::string svg =
      "<div class=\"scroll\"><svg class=\"rate\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
      std::to_string(kHeight) + "\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
      std::to_string(kHeight) +
      "\" role=\"img\" aria-labelledby=\"rate-title rate-desc\">\n<title id=\"rate-title\">QSOs "
      "of " +
      call +
      " per hour</title>\n<desc id=\"rate-desc\">A bar for each clock hour (UTC) of the "
      "logged times from " +
      from + " to " + to + ", its QSOs stacked by band, 160 m at the bottom; at most " +
      std::to_string(most) + " QSOs in an hour.";
  if (outside > 0) {
    svg += " " + std::to_string(outside) + (outside == 1 ? " QSO is" : " QSOs are") +
           " logged outside these hours.";
  }
  svg += "</desc>\n";

  // The count axis: a line and a label at every step.
  for (int64_t n = 0; n <= top; n += step) {
    const std::string y = Tenths(kBase * 10 - height(n));
    svg += "<path class=\"tick\" d=\"M" + std::to_string(kLeft) + " " + y + "H" +
           std::to_string(kWidth - kRight) + "\"/><text class=\"count\" x=\"" +
           std::to_string(kLeft - 6) + "\" y=\"" + y + "\" dy=\".35em\">" + std::to_string(n) +
           "</text>\n";
  }
  // The bars, and under them the hours (each, or every second when there are many) and the
  // date where the chart begins and where a day begins.
  const int64_t label_every = span > 24 ? 2 : 1;
  for (int64_t h = 0; h < span; ++h) {
    const int64_t hour = first + h;
    const int64_t x = kLeft * 10 + h * slot + (slot - bar) / 2;
    // The hour's bars in a group titled with its counts.
    const std::array<int64_t, kBandCount>& bands = counts[static_cast<size_t>(h)];
    int64_t total = 0;
    std::string parts;
    for (int b = 0; b < kBandCount; ++b) {
      const int64_t n = bands[static_cast<size_t>(b)];
      if (n == 0) continue;
      total += n;
      parts +=
          (parts.empty() ? "" : ", ") + BandText(kContestBands[b].metres) + " " + std::to_string(n);
    }
    if (total > 0) {
      svg += "<g><title>" + UtcDateText(hour * 60) + " " + UtcClockText(hour * 60) + "-" +
             UtcClockText(hour * 60 + 59) + ": " + std::to_string(total) +
             (total == 1 ? " QSO (" : " QSOs (") + parts + ")</title>";
      int64_t below = 0;
      for (int b = 0; b < kBandCount; ++b) {
        const int64_t n = bands[static_cast<size_t>(b)];
        if (n == 0) continue;
        const int64_t y0 = kBase * 10 - height(below);
        const int64_t y1 = kBase * 10 - height(below + n);
        below += n;
        svg += "<rect class=\"bar\" data-band=\"" + std::to_string(kContestBands[b].metres) +
               "\" x=\"" + Tenths(x) + "\" y=\"" + Tenths(y1) + "\" width=\"" + Tenths(bar) +
               "\" height=\"" + Tenths(y0 - y1) + "\"/>";
      }
      svg += "</g>\n";
    }
    const int64_t day_hour = ((hour % 24) + 24) % 24;
    const std::string middle = Tenths(x + bar / 2);
    if (h % label_every == 0) {
      svg += "<text class=\"hour\" x=\"" + middle + "\" y=\"" + std::to_string(kBase + 18) + "\">" +
             (day_hour < 10 ? "0" : "") + std::to_string(day_hour) + "</text>\n";
    }
    if (h == 0 || day_hour == 0) {
      svg += "<text class=\"date\" x=\"" + Tenths(x) + "\" y=\"" + std::to_string(kBase + 38) +
             "\">" + UtcDateText(hour * 60) + "</text>\n";
    }
  }
  svg += "<path class=\"axis\" d=\"M" + std::to_string(kLeft) + " " + std::to_string(kTop) + "V" +
         std::to_string(kBase) + "H" + std::to_string(kWidth - kRight) +
         "\"/>\n<text class=\"count\" x=\"" + std::to_string(kLeft - 6) + "\" y=\"" +
         std::to_string(kBase + 18) + "\">UTC</text>\n</svg></div>\n<p class=\"legend\">";
  for (int b = 0; b < kBandCount; ++b) {
    const int64_t n = band_totals[static_cast<size_t>(b)];
    if (n == 0) continue;
    const std::string metres = std::to_string(kContestBands[b].metres);
    svg += "<span><i class=\"swatch\" data-band=\"" + metres + "\"></i>" + metres + " m " +
           std::to_string(n) + "</span> ";
  }
  if (outside > 0) {
    svg += "<span>" + std::to_string(outside) + (outside == 1 ? " QSO" : " QSOs") +
           " outside these hours</span>";
  }
  svg += "</p>\n";
  return svg;
}

std::string RateChartStyle() {
  std::string style =
      ".rate{min-width:720px}"
      ".rate .tick{stroke:#e1e6eb;stroke-width:1}"
      ".rate .axis{fill:none;stroke:#57606a;stroke-width:1}"
      ".rate text{font-size:14px;fill:#424a53}"
      ".rate .count{text-anchor:end}"
      ".rate .hour{text-anchor:middle}";
  for (int b = 0; b < kBandCount; ++b) {
    const std::string metres = std::to_string(kContestBands[b].metres);
    const std::string colour = kBandColours[static_cast<size_t>(b)];
    style += ".bar[data-band=\"" + metres + "\"]{fill:" + colour + "}.swatch[data-band=\"" +
             metres + "\"]{background:" + colour + "}";
  }
  return style;
}

}  // namespace zelk

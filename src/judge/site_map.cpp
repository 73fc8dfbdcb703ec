#include "judge/site_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "judge/land_outlines.h"
#include "judge/log_checking_report.h"
#include "judge/position_text.h"
#include "judge/qso_class.h"
#include "judge/site_page.h"
#include "judge/utc_minute.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

// The classes in the order their marks are drawn: those the partner's log has no part in
// first, then the QSOs credited, then the faults, on top.
constexpr std::array<QsoClass, kQsoClassCount> kDrawOrder = {
    QsoClass::kDupe,       QsoClass::kOutOfPeriod, QsoClass::kSelf,      QsoClass::kOk,
    QsoClass::kUnverified, QsoClass::kUnique,      QsoClass::kWrongBand, QsoClass::kBustedExchange,
    QsoClass::kBustedCall, QsoClass::kNil,
};

// The land as one path in tenths of a degree (y minus the latitude), each ring's first point
// absolute and the others relative to the point before: made once, the same for every map.
const std::string& LandPath() {
  static const std::string path = [] {
    std::string d;
    for (size_t r = 0; r < LandRingCount(); ++r) {
      const std::span<const LandPoint> ring = LandRing(r);
      int32_t x = ring[0].longitude;
      int32_t y = -ring[0].latitude;
      d += 'M';
      d += std::to_string(x);
      d += ' ';
      d += std::to_string(y);
      d += 'l';
      for (size_t i = 1; i < ring.size(); ++i) {
        const int32_t dx = ring[i].longitude - x;
        const int32_t dy = -ring[i].latitude - y;
        if (i > 1 && dx >= 0) d += ' ';
        d += std::to_string(dx);
        if (dy >= 0) d += ' ';
        d += std::to_string(dy);
        x += dx;
        y += dy;
      }
      d += 'z';
    }
    return d;
  }();
  return path;
}

// Where a position is drawn: on the map, or at its edge when it lies beyond.
struct Spot {
  int32_t x = 0;
  int32_t y = 0;
  bool beyond = false;
};

Spot SpotOf(const Position& position) {
  Spot spot;
  spot.x = std::clamp(position.longitude, -180, 180);
  spot.y = -std::clamp(position.latitude, -90, 90);
  spot.beyond = spot.x != position.longitude || -spot.y != position.latitude;
  return spot;
}

constexpr char kBeyond[] = "beyond the map: drawn at its edge";

// Each QSO a mark of its own, a use of the map's dot, titled or not.
void MarkEachQso(const LogVerdict& log, const std::vector<size_t>& order, size_t room,
                 QsoMarks& marks) {
  const bool titled = marks.kind == MapMarks::kTitled;
  std::string& out = marks.svg;
  for (size_t q : order) {
    const size_t before = out.size();
    const QsoVerdict& verdict = log.qsos[q];
    const Spot spot = SpotOf(verdict.judged_position);
    out += "<use class=\"qso\" data-class=\"";
    out += ClassRow(verdict.value).name;
    out += "\" href=\"#dot\" x=\"";
    out += std::to_string(spot.x);
    out += "\" y=\"";
    out += std::to_string(spot.y);
    if (titled) {
      const LoggedQso& qso = log.submission.qsos[q];
      out += "\"><title>";
      out += HtmlText(ShownText(qso.call));
      out += ", ";
      out += UtcDateText(qso.minute);
      out += ' ';
      out += UtcClockText(qso.minute);
      out += ", ";
      out += BandText(qso.band);
      out += ": ";
      out += ClassRow(verdict.value).name;
      out += " (";
      out += PositionText(verdict.judged_position);
      if (spot.beyond) {
        out += ", ";
        out += kBeyond;
      }
      out += ")</title></use>";
    } else {
      out += "\"/>";
    }
    if (out.size() > room) {
      out.resize(before);
      return;
    }
    ++marks.qsos;
  }
}

// For each class, one path of dots, one at each degree where it has QSOs.
void MarkEachClass(const LogVerdict& log, const std::vector<size_t>& order, size_t room,
                   QsoMarks& marks) {
  size_t q = 0;
  for (QsoClass value : kDrawOrder) {
    // The degrees of this class's QSOs ((y, x) -> QSOs there): `order` holds them together.
    std::map<std::pair<int32_t, int32_t>, size_t> dots;
    for (; q < order.size() && log.qsos[order[q]].value == value; ++q) {
      const Spot spot = SpotOf(log.qsos[order[q]].judged_position);
      ++dots[{spot.y, spot.x}];
    }
    if (dots.empty()) continue;
    const std::string name(ClassRow(value).name);
    const std::string start = "<path class=\"qso\" data-class=\"" + name + "\" data-n=\"";
    std::string d;
    size_t qsos = 0;
    bool cut = false;
    int32_t x = 0;
    int32_t y = 0;
    for (const auto& [place, n] : dots) {
      const size_t before = d.size();
      if (d.empty()) {
        d += 'M';
        d += std::to_string(place.second) + " " + std::to_string(place.first);
      } else {
        const int32_t dx = place.second - x;
        const int32_t dy = place.first - y;
        d += 'm';
        d += std::to_string(dx) + (dy < 0 ? "" : " ") + std::to_string(dy);
      }
      d += "h0";
      // The path's start, count, title and end take less than 200 bytes.
      if (marks.svg.size() + start.size() + d.size() + 200 > room) {
        d.resize(before);
        cut = true;
        break;
      }
      x = place.second;
      y = place.first;
      qsos += n;
    }
    if (d.empty()) break;
    marks.svg += start + std::to_string(qsos) + "\" d=\"" + d + "\"><title>" + name + ": " +
                 std::to_string(qsos) + (qsos == 1 ? " QSO" : " QSOs") + "</title></path>";
    marks.qsos += qsos;
    if (cut) break;
  }
}

// The QSOs of `log` in drawing order.
std::vector<size_t> DrawingOrder(const LogVerdict& log) {
  const size_t count = std::min(log.qsos.size(), log.submission.qsos.size());
  std::vector<size_t> order;
  order.reserve(count);
  for (QsoClass value : kDrawOrder) {
    for (size_t q = 0; q < count; ++q) {
      if (log.qsos[q].value == value) order.push_back(q);
    }
  }
  return order;
}

}  // namespace

QsoMarks MarkQsos(const LogVerdict& log, MapMarks kind, size_t room) {
  QsoMarks marks;
  marks.kind = kind;
  const std::vector<size_t> order = DrawingOrder(log);
  if (kind == MapMarks::kByClass) {
    MarkEachClass(log, order, room, marks);
  } else {
    MarkEachQso(log, order, room, marks);
  }
  return marks;
}

std::string QsoMap(const LogVerdict& log, const Position& own, const QsoMarks& marks) {
  const size_t count = std::min(log.qsos.size(), log.submission.qsos.size());
  std::array<size_t, kQsoClassCount> counts{};
  size_t beyond = 0;
  for (size_t q = 0; q < count; ++q) {
    ++counts[static_cast<size_t>(log.qsos[q].value)];
    if (SpotOf(log.qsos[q].judged_position).beyond) ++beyond;
  }
  const std::string call = HtmlText(ShownText(log.submission.call));
  const Spot station = SpotOf(own);
  const size_t drawn = marks.qsos;

  std::string svg;
  svg.reserve(LandPath().size() + marks.svg.size() + 4096);
  svg +=
      "<svg class=\"map\" viewBox=\"-180 -90 360 180\" width=\"1080\" height=\"540\" "
      "role=\"img\" aria-labelledby=\"map-title map-desc\" data-qsos=\"";
  svg += std::to_string(drawn);
  svg += "\">\n<title id=\"map-title\">Where the QSOs of ";
  svg += call;
  svg +=
      " went</title>\n<desc id=\"map-desc\">A map in plain longitude and latitude, north up, "
      "with a line every 30 degrees: the land, ";
  svg += call;
  svg += " at ";
  svg += PositionText(own);
  svg += " (a white diamond), and ";
  svg += std::to_string(drawn);
  svg += drawn == 1 ? " QSO" : " QSOs";
  svg += marks.kind == MapMarks::kByClass
             ? " as dots at the partners' positions as judged, a dot for each degree and class, "
               "coloured by class.</desc>\n"
             : " as dots at the partners' positions as judged, coloured by class.</desc>\n";
  svg +=
      "<defs><circle id=\"dot\" r=\"1.5\"/></defs>\n"
      "<rect class=\"sea\" x=\"-180\" y=\"-90\" width=\"360\" height=\"180\"/>\n"
      "<path class=\"land\" transform=\"scale(.1)\" fill-rule=\"evenodd\" d=\"";
  svg += LandPath();
  svg += "\"/>\n<path class=\"grid\" d=\"";
  for (int32_t x = -150; x < 180; x += 30) {
    svg += 'M';
    svg += std::to_string(x) + " -90v180";
  }
  for (int32_t y = -60; y < 90; y += 30) svg += "M-180 " + std::to_string(y) + "h360";
  svg += "\"/>\n";
  svg += marks.svg;
  svg += "\n<path class=\"own\" d=\"M";
  svg += std::to_string(station.x);
  svg += ' ';
  svg += std::to_string(station.y - 3);
  svg += "l3 3-3 3-3-3z\"><title>";
  svg += call;
  svg += " (";
  svg += PositionText(own);
  if (station.beyond) {
    svg += ", ";
    svg += kBeyond;
  }
  svg += ")</title></path>\n</svg>\n";

  svg += "<p class=\"legend\">";
  for (const QsoClassRow& row : kQsoClasses) {
    const size_t n = counts[static_cast<size_t>(row.value)];
    if (n == 0) continue;
    svg += "<span data-class=\"";
    svg += row.name;
    svg += "\"><i class=\"swatch\" data-class=\"";
    svg += row.name;
    svg += "\"></i>";
    svg += row.name;
    svg += ' ';
    svg += std::to_string(n);
    svg += "</span> ";
  }
  svg += "<span><i class=\"swatch station\"></i>";
  svg += call;
  svg += "</span>";
  if (beyond > 0) {
    svg += " <span>" + std::to_string(beyond) +
           (beyond == 1 ? " QSO's position lies " : " QSOs' positions lie ") + kBeyond + "</span>";
  }
  if (drawn < count) {
    svg += " <span>" + std::to_string(count - drawn) +
           (count - drawn == 1 ? " QSO is" : " QSOs are") +
           " not drawn, to keep this page small</span>";
  }
  svg += "</p>\n";
  return svg;
}

std::string QsoMapStyle() {
  std::string style =
      ".map .sea{fill:#eef5fb}"
      ".map .grid{fill:none;stroke:#c9d7e3;stroke-width:.3}"
      ".map .land{fill:#e4e0d0;stroke:#aaa48a;stroke-width:.6px;vector-effect:non-scaling-stroke}"
      "use.qso{fill:currentColor;stroke:#fff;stroke-width:.3}"
      "path.qso{fill:none;stroke:currentColor;stroke-width:3;stroke-linecap:round}"
      ".swatch[data-class]{background:currentColor}"
      ".own{fill:#fff;stroke:#000;stroke-width:.8}"
      ".swatch.station{background:#fff;border:1px solid #000;transform:rotate(45deg)}"
      // On a small screen the map is small: bigger dots.
      "@media (max-width:600px){#dot{r:2.5px}path.qso{stroke-width:5}}";
  for (const QsoClassRow& row : kQsoClasses) {
    const std::string name(row.name);
    style += ".qso[data-class=" + name + "],.swatch[data-class=" + name +
             "]{color:" + std::string(ClassColour(row.value)) + "}";
  }
  return style;
}

}  // namespace zelk

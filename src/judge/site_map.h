#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "judge/judged_season.h"
#include "judge/submission.h"

namespace zelk {

// The map of a station page: an inline SVG in plain longitude and latitude (x the longitude,
// y minus the latitude, one unit a degree: viewBox -180 -90 360 180, so that whole degrees fall
// on its grid), with a graticule every 30 degrees, the land (class "land"), the station itself
// (class "own"), and the QSOs of a log at the partners' judged positions, coloured by class;
// then a legend of the classes drawn with their colours and counts.

// How the QSOs are marked: each mark has class "qso" and data-class the name of its QSOs' class
// ("busted-call").
enum class MapMarks : uint8_t {
  kTitled,  // a mark for every QSO, titled with its call, time, band, class and position
  kPlain,   // a mark for every QSO, untitled
  // One mark for each class, a dot at every degree where the class has QSOs, with data-n the
  // number of QSOs it stands for: for a log too big for a mark per QSO.
  kByClass,
};

// The QSO marks of a map.
struct QsoMarks {
  MapMarks kind = MapMarks::kTitled;
  std::string svg;
  size_t qsos = 0;  // how many QSOs they show
};

// The marks of the QSOs of `log` of the kind `kind`, in the order in which they are drawn (dupe,
// out-of-period and self first, then the classes with credit, then the faults, nil on top; the
// QSOs of a class in the log's order, the dots of a class from north to south, west to east). A position beyond 90 degrees of latitude or
// 180 of longitude (a log may hold one) is drawn at the map's edge, and a titled mark says so.
// A mark that would take the marks beyond `room` bytes is left out with all after it (they
// count as not drawn); the same log always gives the same bytes.
QsoMarks MarkQsos(const LogVerdict& log, MapMarks kind,
                  size_t room = std::numeric_limits<size_t>::max());

// The map of `log` with `marks` (of MarkQsos), the station at `own`, and its legend. The svg
// carries data-qsos, the number of QSOs that `marks` show; the legend says how many are not
// drawn when there are.
std::string QsoMap(const LogVerdict& log, const Position& own, const QsoMarks& marks);

// The style rules the map needs, for the page's style sheet.
std::string QsoMapStyle();

}  // namespace zelk

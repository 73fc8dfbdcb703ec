#pragma once

#include <cstddef>
#include <string>

#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/report_index.h"
#include "judge/rulings.h"

namespace zelk {

// What a station page links to.
struct StationPageLinks {
  // The season's index.html one folder up ("../index.html"), linked back to from the top of
  // the page; false for a page without one (the operator's page of a log judged alone).
  bool index = false;
};

// The most bytes a station page takes: its lists are cut, and its map's marks merged, to stay
// within it.
inline constexpr size_t kStationPageBytes = 200 * 1000;

// The station page of the log `log` of `season`, one HTML document that loads nothing but
// itself: the log checking report (what lcr/ says, in the same words: its facts, the notes on
// the file, the score's arithmetic, the count of each class by band, every QSO that is not ok
// with its class, evidence, ruling and penalty, the QSOs in which others copied this station
// wrong), the map of its QSOs (QsoMap), the rate chart (RateChart), and the list of all its
// QSOs (a table with id "qsos") when it fits. `index`, `rules` and `rulings` are those the
// reports were written with. Every text of the logs is escaped.
//
// The page stays within kStationPageBytes. The map's marks come first, in up to three fifths
// of the room: a plain mark for each QSO, else a dot for each degree and class (MapMarks); then
// the lists of the report, cut when they do not fit, with a line saying how many are left out
// and that lcr/ lists them all; then a title for each mark and the list of every QSO, when
// they fit (else the list is left out, with a line saying so). The same inputs always give the
// same bytes; the function touches nothing shared and may run on many threads at once.
std::string StationPage(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                        const JudgeRules& rules, const Rulings& rulings,
                        const StationPageLinks& links);

}  // namespace zelk

#pragma once

#include <string>
#include <vector>

#include "judge/judge.h"
#include "judge/judged_season.h"

namespace zelk {

// The file name in stations/ of each log of `season`, in the order of the logs: the name of
// its log checking report in lcr/ (LcrFileNames) with ".html" for ".txt".
std::vector<std::string> StationPageNames(const JudgedSeason& season);

// The front page of the results site, index.html: what the judging counted (the logs, the
// QSOs and the share of each class, as summary.txt has them; the period and whether the season
// was judged alone), then the table "results" of every judged log.
//
// The table has one <tbody> per category of the ranked logs (named categories in byte order,
// then the logs without one under "(none)"), each headed by a row of its own and holding its
// logs by rank and call, then one <tbody> of the checklogs and excluded logs by call, their
// rank cell saying which ("(none)" when there are none). A log's row is <tr data-call="CALL">
// with its rank, call (linked to stations/ and the log's name in `station_pages`, one per log
// of `season` in its order), claimed and checked score (the cell of class "checked" holds the
// text of results.csv's column), QSOs, the count of each class in the order of the classes'
// table and the error rate as a percentage (the digits of results.csv's error_rate). Every
// column header has data-sort="number" or "text"; a few lines of inline script sort the rows of
// each <tbody> by it on a click (ascending, then descending; equal values by call). Without
// script the page is the whole table in that order. The bytes depend on nothing but the inputs.
std::string ResultsIndexPage(const JudgedSeason& season, const JudgeRules& rules,
                             const std::vector<std::string>& station_pages);

}  // namespace zelk

// index.html of small seasons built by hand, compared as a whole text: the summary, the groups
// of the results table (categories in byte order, the logs without one under "(none)", then
// the checklogs and excluded logs), each row's cells, the links to the station pages, the
// escaping of a call. Around it: the shared head, the sorting script and the shared end.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "judge/site_index.h"
#include "judge/site_page.h"
#include "judge/utc_minute.h"

namespace zelk {
namespace {

// A judged log as the index shows it: its QSOs only counted, by class (the index counts
// them there, not in the submission).
struct Entrant {
  std::string call;
  std::string category;
  LogStatus status = LogStatus::kRanked;
  int32_t rank = 0;
  double claimed = 0;
  double checked = 0;
  std::vector<std::pair<QsoClass, int32_t>> counts;
};

JudgedSeason Season(const std::vector<Entrant>& entrants, bool alone) {
  JudgedSeason season;
  for (const Entrant& entrant : entrants) {
    LogVerdict log;
    log.submission.file = entrant.call + ".cbr";
    log.submission.call = entrant.call;
    log.submission.category = entrant.category;
    log.submission.claimed_score = entrant.claimed;
    log.status = entrant.status;
    log.rank = entrant.rank;
    log.checked_score = entrant.checked;
    for (const auto& [value, count] : entrant.counts) {
      log.class_counts[static_cast<size_t>(value)] = count;
    }
    season.logs.push_back(std::move(log));
  }
  season.judged_alone = alone;
  return season;
}

// The page between the start of its body and the sorting script, which are checked apart.
std::string Body(const std::string& page) {
  const std::string head = PageStart("Results");
  const std::string start = head.substr(0, head.find("<style>") + 7);
  EXPECT_EQ(page.substr(0, start.size()), start);
  const std::string end = "</script>\n" + PageEnd();
  EXPECT_GE(page.size(), end.size());
  EXPECT_EQ(page.substr(page.size() - std::min(page.size(), end.size())), end);
  const size_t body = page.find("</head>\n<body>\n");
  const size_t script = page.find("<script>\n");
  if (body == std::string::npos || script == std::string::npos) return page;
  return page.substr(body + 15, script - body - 15);
}

constexpr char kHeader[] =
    "<thead><tr><th scope=\"col\" data-sort=\"number\">Rank</th><th scope=\"col\" "
    "data-sort=\"text\">Call</th><th scope=\"col\" data-sort=\"number\">Claimed</th><th "
    "scope=\"col\" data-sort=\"number\">Checked</th><th scope=\"col\" "
    "data-sort=\"number\">QSOs</th><th scope=\"col\" data-sort=\"number\"><span class=\"swatch "
    "k0\"></span>out-of-<br>period</th><th scope=\"col\" data-sort=\"number\"><span class=\"swatch "
    "k1\"></span>dupe</th><th scope=\"col\" data-sort=\"number\"><span class=\"swatch "
    "k2\"></span>self</th><th scope=\"col\" data-sort=\"number\"><span class=\"swatch "
    "k3\"></span>ok</th><th scope=\"col\" data-sort=\"number\"><span class=\"swatch "
    "k4\"></span>busted-<br>exchange</th><th scope=\"col\" data-sort=\"number\"><span "
    "class=\"swatch k5\"></span>busted-<br>call</th><th scope=\"col\" data-sort=\"number\"><span "
    "class=\"swatch k6\"></span>wrong-<br>band</th><th scope=\"col\" data-sort=\"number\"><span "
    "class=\"swatch k7\"></span>nil</th><th scope=\"col\" data-sort=\"number\"><span "
    "class=\"swatch k8\"></span>unique</th><th scope=\"col\" data-sort=\"number\"><span "
    "class=\"swatch k9\"></span>unverified</th><th scope=\"col\" "
    "data-sort=\"number\">Errors</th></tr></thead>\n";

// The table of classes, from its heading to its first row.
constexpr char kClassesHead[] =
    "<h2>QSOs by class</h2>\n<div class=\"scroll\"><table id=\"classes\">\n<thead><tr><th "
    "scope=\"col\">Class</th><th scope=\"col\" class=\"n\">QSOs</th><th scope=\"col\" "
    "class=\"n\">Share</th></tr></thead>\n<tbody>\n";

// The results table, from its heading to its header row.
constexpr char kResultsHead[] =
    "<h2>Ranking by category</h2>\n<p>Click a column&#39;s heading to sort by it; a call leads "
    "to its station&#39;s page. Errors: nil, busted-call and busted-exchange QSOs over all the "
    "log&#39;s QSOs.</p>\n<div class=\"scroll\"><table id=\"results\">\n";

struct Case {
  const char* name;
  std::vector<Entrant> entrants;
  bool alone;
  bool period;
  std::string body;
};

TEST(SiteIndexTest, ShowsTheSeasonByCategory) {
  using enum QsoClass;
  const Case cases[] = {
      {"categories, a tie, a checklog, an excluded log, a call to escape",
       {
           {"A1A", "SINGLE-OP", LogStatus::kRanked, 2, 300, 172, {{kOk, 2}, {kNil, 1}}},
           {"B&1<B>", "", LogStatus::kRanked, 2, 0, 0, {}},
           {"C1C/P", "SINGLE-OP", LogStatus::kRanked, 1, 12.5, 0, {{kBustedCall, 1}}},
           {"D1D", "CHECKLOG", LogStatus::kChecklog, 0, 10, 9.9, {{kOk, 1}, {kDupe, 1}}},
           {"E1E", "MULTI-OP", LogStatus::kExcluded, 0, 5, 5, {{kUnverified, 1}}},
           {"F1F", "MULTI-OP", LogStatus::kRanked, 4, 1, 0.1, {{kUnique, 3}, {kBustedExchange, 1}}},
       },
       false,
       true,
       "<h1>Results</h1>\n"
       "<p>6 logs judged: 4 ranked, 1 checklog, 1 excluded; 11 QSOs.</p>\n"
       "<p>Period: 2026-03-14 12:00 to 2026-03-15 11:59 UTC, both included.</p>\n" +
           std::string(kClassesHead) +
           "<tr><th scope=\"row\"><span class=\"swatch k0\"></span>out-of-period</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k1\"></span>dupe</th>"
           "<td>1</td><td>9.1 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k2\"></span>self</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k3\"></span>ok</th>"
           "<td>3</td><td>27.3 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k4\"></span>busted-exchange</th>"
           "<td>1</td><td>9.1 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k5\"></span>busted-call</th>"
           "<td>1</td><td>9.1 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k6\"></span>wrong-band</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k7\"></span>nil</th>"
           "<td>1</td><td>9.1 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k8\"></span>unique</th>"
           "<td>3</td><td>27.3 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k9\"></span>unverified</th>"
           "<td>1</td><td>9.1 %</td></tr>\n"
           "</tbody>\n</table></div>\n" +
           kResultsHead + kHeader +
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Category MULTI-OP: 1 log</th></tr>\n"
           "<tr data-call=\"F1F\"><td>4<th scope=\"row\"><a "
           "href=\"stations/F1F.html\">F1F</a><td>1.0<td class=\"checked\">0.1"
           "<td>4<td>0<td>0<td>0<td>0<td>1<td>0<td>0"
           "<td>0<td>3<td>0<td>25.00 %\n"
           "</tbody>\n"
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Category SINGLE-OP: 2 logs</th></tr>\n"
           "<tr data-call=\"C1C/P\"><td>1<th scope=\"row\"><a "
           "href=\"stations/C1C-P.html\">C1C/P</a><td>12.5<td class=\"checked\">0.0"
           "<td>1<td>0<td>0<td>0<td>0<td>0<td>1<td>0"
           "<td>0<td>0<td>0<td>100.00 %\n"
           "<tr data-call=\"A1A\"><td>2<th scope=\"row\"><a "
           "href=\"stations/A1A.html\">A1A</a><td>300.0<td class=\"checked\">172.0"
           "<td>3<td>0<td>0<td>0<td>2<td>0<td>0<td>0"
           "<td>1<td>0<td>0<td>33.33 %\n"
           "</tbody>\n"
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Category (none): 1 log</th></tr>\n"
           "<tr data-call=\"B&amp;1&lt;B&gt;\"><td>2<th scope=\"row\"><a "
           "href=\"stations/B-1-B-.html\">B&amp;1&lt;B&gt;</a><td>0.0"
           "<td class=\"checked\">0.0<td>0<td>0<td>0<td>0<td>0"
           "<td>0<td>0<td>0<td>0<td>0<td>0<td>0.00 %\n"
           "</tbody>\n"
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Checklogs and excluded logs, not ranked: 2 "
           "logs</th></tr>\n"
           "<tr data-call=\"D1D\"><td>checklog<th scope=\"row\"><a "
           "href=\"stations/D1D.html\">D1D</a><td>10.0<td class=\"checked\">9.9"
           "<td>2<td>0<td>1<td>0<td>1<td>0<td>0<td>0"
           "<td>0<td>0<td>0<td>0.00 %\n"
           "<tr data-call=\"E1E\"><td>excluded<th scope=\"row\"><a "
           "href=\"stations/E1E.html\">E1E</a><td>5.0<td class=\"checked\">5.0"
           "<td>1<td>0<td>0<td>0<td>0<td>0<td>0<td>0"
           "<td>0<td>0<td>1<td>0.00 %\n"
           "</tbody>\n"
           "</table></div>\n"},
      {"one log judged alone, no period",
       {{"K1ABC", "", LogStatus::kRanked, 1, 61, 61, {{kUnverified, 1}}}},
       true,
       false,
       "<h1>Results</h1>\n"
       "<p>1 log judged: 1 ranked, 0 checklogs, 0 excluded; 1 QSO.</p>\n"
       "<p>Judged alone: no log names another log, so every QSO that would be unique is "
       "unverified.</p>\n" +
           std::string(kClassesHead) +
           "<tr><th scope=\"row\"><span class=\"swatch k0\"></span>out-of-period</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k1\"></span>dupe</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k2\"></span>self</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k3\"></span>ok</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k4\"></span>busted-exchange</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k5\"></span>busted-call</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k6\"></span>wrong-band</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k7\"></span>nil</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k8\"></span>unique</th>"
           "<td>0</td><td>0.0 %</td></tr>\n"
           "<tr><th scope=\"row\"><span class=\"swatch k9\"></span>unverified</th>"
           "<td>1</td><td>100.0 %</td></tr>\n"
           "</tbody>\n</table></div>\n" +
           kResultsHead + kHeader +
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Category (none): 1 log</th></tr>\n"
           "<tr data-call=\"K1ABC\"><td>1<th scope=\"row\"><a "
           "href=\"stations/K1ABC.html\">K1ABC</a><td>61.0<td class=\"checked\">61.0"
           "<td>1<td>0<td>0<td>0<td>0<td>0<td>0<td>0"
           "<td>0<td>0<td>1<td>0.00 %\n"
           "</tbody>\n"
           "<tbody>\n"
           "<tr><th scope=\"rowgroup\" colspan=\"16\">Checklogs and excluded logs, not ranked: 0 "
           "logs</th></tr>\n"
           "<tr><td colspan=\"16\">(none)</td></tr>\n"
           "</tbody>\n"
           "</table></div>\n"},
  };
  for (const Case& c : cases) {
    const JudgedSeason season = Season(c.entrants, c.alone);
    JudgeRules rules;
    if (c.period) {
      rules.period_from = *ReadUtcStamp("2026-03-14T12:00");
      rules.period_to = *ReadUtcStamp("2026-03-15T11:59");
    }
    const std::string page = ResultsIndexPage(season, rules, StationPageNames(season));
    EXPECT_EQ(Body(page), c.body) << c.name;
  }
}

// The index of 10,000 entrants, each with a call of eight characters, scores of six digits and
// more QSOs than most logs have, takes at most 3 MB.
TEST(SiteIndexTest, TenThousandEntrantsTakeAtMostThreeMegabytes) {
  using enum QsoClass;
  std::vector<Entrant> entrants;
  for (int32_t i = 0; i < 10000; ++i) {
    char call[16];
    std::snprintf(call, sizeof call, "D%c%d%03d/P", 'A' + i % 26, i % 10, i % 1000);
    entrants.push_back({call,
                        i % 3 == 0 ? "SINGLE-OP" : "",
                        LogStatus::kRanked,
                        i + 1,
                        123456.5,
                        101234.5,
                        {{kOk, 1500},
                         {kDupe, 40},
                         {kNil, 25},
                         {kBustedCall, 30},
                         {kBustedExchange, 20},
                         {kUnverified, 120},
                         {kUnique, 15}}});
  }
  const JudgedSeason season = Season(entrants, false);
  const std::string page = ResultsIndexPage(season, JudgeRules{}, StationPageNames(season));
  EXPECT_LE(page.size(), 3000000u);
}

}  // namespace
}  // namespace zelk

// The station page of the results site, for small seasons judged by the judge itself: well
// formed, every QSO on the map where its partner is, the legend's counts, everything the log
// checking report says, hostile calls escaped, nothing loaded from anywhere, and within its
// size for a log of 30,000 QSOs.

#include "judge/site_station_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "judge/log_checking_report.h"
#include "judge/season_builder.h"
#include "judge/site_page.h"
#include "judge/utc_minute.h"
#include "platform/text_output.h"

namespace zelk {
namespace {

using testing::BuildSeason;
using testing::TestLog;

// Where the markup of `html` goes wrong: a tag closed that is not the open one, a tag left
// open, a "<" that starts no tag, a quote left open; empty when there is nothing.
std::string MarkupFault(const std::string& html) {
  static const std::set<std::string> kVoid = {"meta", "br", "link", "img", "input", "hr", "wbr"};
  std::vector<std::string> open;
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    if (html.compare(i, 9, "<!DOCTYPE") == 0) {
      i = html.find('>', i);
      continue;
    }
    const bool closing = html.compare(i, 2, "</") == 0;
    size_t at = i + (closing ? 2 : 1);
    size_t name_end = at;
    while (name_end < html.size() &&
           (std::isalnum(static_cast<unsigned char>(html[name_end])) || html[name_end] == '-')) {
      ++name_end;
    }
    if (name_end == at) return "a \"<\" that starts no tag at " + std::to_string(i);
    const std::string name = html.substr(at, name_end - at);
    size_t end = name_end;
    bool quoted = false;
    for (; end < html.size() && (quoted || html[end] != '>'); ++end) {
      if (html[end] == '"') quoted = !quoted;
    }
    if (end == html.size()) return "<" + name + " not ended";
    const bool self_closed = html[end - 1] == '/';
    if (closing) {
      if (open.empty() || open.back() != name) {
        return "</" + name + "> at " + std::to_string(i) + " closes <" +
               (open.empty() ? std::string() : open.back()) + ">";
      }
      open.pop_back();
    } else if (!self_closed && kVoid.count(name) == 0) {
      open.push_back(name);
      if (name == "style") end = html.find("</style>", end) - 1;  // its text is no markup
    }
    i = end + 1;
  }
  return open.empty() ? "" : "<" + open.back() + "> left open";
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The start tags of `html` that begin with `start` ("<svg "), whole.
std::vector<std::string> Tags(const std::string& html, const std::string& start) {
  std::vector<std::string> tags;
  for (size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
    tags.push_back(html.substr(at, html.find('>', at) + 1 - at));
  }
  return tags;
}

// The value of the attribute `name` in the start tag `tag`, or nothing.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  const size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return std::nullopt;
  const size_t begin = at + name.size() + 3;
  return tag.substr(begin, tag.find('"', begin) - begin);
}

// The QSOs that the map's marks stand for: one for each mark, or its data-n.
size_t QsosMarked(const std::string& page) {
  size_t qsos = 0;
  for (const char* start : {"<use class=\"qso\"", "<path class=\"qso\""}) {
    for (const std::string& mark : Tags(page, start)) {
      const std::optional<std::string> n = Attribute(mark, "data-n");
      qsos += n ? std::stoul(*n) : 1;
    }
  }
  return qsos;
}

struct Judged {
  JudgedSeason season;
  Rulings rulings;
  JudgeRules rules;
  SeasonIndex index;
};

Judged Judge(const std::vector<TestLog>& logs) {
  Judged judged;
  judged.rules.period_from = testing::ContestMinute(14, 12, 0);
  judged.rules.period_to = testing::ContestMinute(15, 11, 59);
  judged.season = JudgeSeason(BuildSeason(logs), judged.rulings, judged.rules);
  judged.index = IndexSeason(judged.season, judged.rulings, 1);
  return judged;
}

// A log of `qsos` QSOs with stations that sent no log, spread over the map and the bands, one in
// ten a dupe, and, every 50th, a QSO with `partner` that it did not log (nil).
TestLog BigLog(const std::string& call, int qsos, const std::string& partner) {
  TestLog log{call, {47, 19}, {}};
  static const char* const kBands[] = {"160", "80", "40", "20", "15", "10"};
  for (int i = 0; i < qsos; ++i) {
    const int minute = i * 1439 / qsos;
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", (12 + minute / 60) % 24, minute % 60);
    const std::string day = 12 + minute / 60 >= 24 ? "15 " : "";
    const std::string called =
        i % 50 == 0 ? partner : "X" + std::to_string(i % 10 == 9 ? i - 1 : i);
    log.qsos.push_back(day + time + " " + kBands[i % 6] + " " + called + " " +
                       std::to_string(i + 1) + " 1 " + std::to_string(i * 7 % 170 - 85) + "/" +
                       std::to_string(i * 13 % 360 - 180));
  }
  return log;
}

struct Case {
  const char* name;
  std::vector<TestLog> logs;
  size_t log;  // the page of this one
  bool index;
  std::vector<std::string> wanted;    // in the page, as it is
  std::vector<std::string> unwanted;  // not in the page
};

std::vector<Case> Cases() {
  return {
      {"a pair, one QSO not in the other's log",
       {{"A1A", {47, 19}, {"12:00 80 B1B 1 1 52/13", "13:10 40 B1B 2 2 52/13"}},
        {"B1B", {52, 13}, {"12:01 80 A1A 1 1 47/19"}}},
       0,
       true,
       {"<a href=\"../index.html\">", "<h1>Log checking report of A1A</h1>",
        "<th scope=\"row\">Position</th><td>47N19E</td>", "<td>2026-03-14 13:10</td>",
        "B1B&#39;s log has no QSO with you between 13:05 and 13:15 on 40 m", "x=\"13\" y=\"-52\"",
        "<th scope=\"col\" class=\"n\">80 m</th>", "id=\"qsos\""},
       {}},
      {"every class the log alone decides, and the stations without a log",
       {{"C1C",
         {60, 25},
         {"11:00 20 D1D 1 1 40/-3", "12:00 20 D1D 2 2 40/-3", "12:10 20 D1D 3 3 40/-3",
          "12:20 15 C1C 4 4 60/25", "12:30 10 E1E 5 5 -34/151", "13:00 10 F1F 6 6 35/139",
          "14:00 20 G1G 7 2 40/-3"}},
        {"G1G", {40, -3}, {"14:00 20 C1C 2 7 60/25", "15:00 20 F1F 3 1 35/139"}}},
       0,
       false,
       {"outside the contest period", "a second QSO with D1D in the hour from 12:00",
        "you logged your own call", "E1E is in no other log and sent no log",
        "F1F sent no log; 2 logs name it", "<span data-class=\"dupe\">"},
       {"href=\"../index.html\""}},
      {"judged alone: the operator's own page",
       {{"OP1OP", {48, 2}, {"12:00 80 K1ABC 1 5 42/-71", "12:30 40 JA1XYZ 2 9 35/139"}}},
       0,
       false,
       {"judged alone: no log names another log of the contest",
        "<span data-class=\"unverified\"><i class=\"swatch\" data-class=\"unverified\"></i>"
        "unverified 2</span>"},
       {"href=\"../index.html\"", "<nav>"}},
      {"a hostile call: markup in the calls",
       {{"<SCRIPT>X", {47, 19}, {"12:00 80 A&\"'<B> 1 1 50/10"}},
        {"Z1Z", {50, 10}, {"12:00 80 <SCRIPT>X 1 1 47/19"}}},
       0,
       true,
       {"&lt;SCRIPT&gt;X", "A&amp;&quot;&#39;&lt;B&gt;"},
       {"<SCRIPT", "<B>", "A&\""}},
      {"positions beyond the map are drawn at its edge",
       {{"H1H", {47, 19}, {"12:00 80 Q1Q 1 1 95/200", "12:10 80 R1R 2 2 -91/-181"}}},
       0,
       false,
       {"x=\"180\" y=\"-90\"", "x=\"-180\" y=\"90\"", "95N200E, beyond the map: drawn at its edge",
        "2 QSOs' positions lie beyond the map: drawn at its edge"},
       {}},
      {"a log of no QSO",
       {{"E0E", {-33, 151}, {}}, {"F0F", {50, 10}, {"12:00 80 E0E 1 1 -33/151"}}},
       0,
       true,
       {"<p>No QSOs to chart.</p>", "QSOs by class (0 QSOs)", "data-qsos=\"0\"",
        "<path class=\"own\" d=\"M151 30l3 3-3 3-3-3z\">"},
       {"<use class=\"qso\""}},
      {"a log of 3,000 QSOs: a dot for each degree and class",
       {BigLog("BIG1", 3000, "M1M"), {"M1M", {50, 10}, {"12:00 80 BIG1 1 1 47/19"}}},
       0,
       true,
       {"<path class=\"qso\" data-class=\"unique\" data-n=\"", "data-qsos=\"3000\""},
       {"<use class=\"qso\""}},
      {"a log of 30,000 QSOs: the lists cut, the list of every QSO left out",
       {BigLog("BIG2", 30000, "N1N"), {"N1N", {50, 10}, {"12:00 80 BIG2 1 1 47/19"}}},
       0,
       true,
       {"more QSOs that are not ok are left out to keep this page small; the log checking "
        "report in lcr/ lists them all.",
        "The list of all 30000 QSOs is left out", "data-qsos=\"30000\""},
       {"id=\"qsos\""}},
  };
}

TEST(SiteStationPageTest, Pages) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Judged judged = Judge(c.logs);
    const LogVerdict& log = judged.season.logs[c.log];
    StationPageLinks links;
    links.index = c.index;
    const std::string page =
        StationPage(judged.season, judged.index, c.log, judged.rules, judged.rulings, links);
    EXPECT_EQ(page,
              StationPage(judged.season, judged.index, c.log, judged.rules, judged.rulings, links));
    EXPECT_EQ(MarkupFault(page), "");
    EXPECT_LE(page.size(), kStationPageBytes);
    for (const std::string& part : c.wanted) EXPECT_NE(page.find(part), std::string::npos) << part;
    for (const std::string& part : c.unwanted)
      EXPECT_EQ(page.find(part), std::string::npos) << part;

    // Nothing is loaded, and a link goes to the index or within the page.
    EXPECT_EQ(page.find("http"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    for (size_t at = page.find("href=\""); at != std::string::npos;
         at = page.find("href=\"", at + 1)) {
      const std::string target = page.substr(at + 6, page.find('"', at + 6) - at - 6);
      EXPECT_TRUE(target == "#dot" || (c.index && target == "../index.html")) << target;
    }

    // Every picture is titled and described; every table has its headers.
    size_t pictures = 0;
    for (const std::string& svg : Tags(page, "<svg ")) {
      EXPECT_EQ(Attribute(svg, "role"), "img");
      const std::string labels = Attribute(svg, "aria-labelledby").value_or(" ");
      const std::string title = labels.substr(0, labels.find(' '));
      const std::string desc = labels.substr(labels.find(' ') + 1);
      EXPECT_NE(page.find("<title id=\"" + title + "\">"), std::string::npos) << svg;
      EXPECT_NE(page.find("<desc id=\"" + desc + "\">"), std::string::npos) << svg;
      ++pictures;
    }
    EXPECT_EQ(pictures, log.qsos.empty() ? 1u : 2u);
    for (size_t at = page.find("<table"); at != std::string::npos;
         at = page.find("<table", at + 1)) {
      const std::string table = page.substr(at, page.find("</table>", at) - at);
      EXPECT_NE(table.find("<th scope=\""), std::string::npos) << table.substr(0, 80);
    }

    // The map: the land, the station once, every QSO; a mark of its own for each QSO at its
    // partner's judged position while the log is small.
    EXPECT_EQ(Occurrences(page, "class=\"land\""), 1u);
    EXPECT_EQ(Occurrences(page, "<path class=\"own\""), 1u);
    EXPECT_EQ(QsosMarked(page), log.qsos.size());
    EXPECT_NE(page.find("data-qsos=\"" + std::to_string(log.qsos.size()) + "\""),
              std::string::npos);
    if (log.qsos.size() < 100) {
      EXPECT_EQ(Occurrences(page, "<use class=\"qso\""), log.qsos.size());
      std::map<std::string, size_t> marks;
      for (const QsoVerdict& verdict : log.qsos) {
        const int32_t x = std::clamp(verdict.judged_position.longitude, -180, 180);
        const int32_t y = -std::clamp(verdict.judged_position.latitude, -90, 90);
        ++marks["data-class=\"" + std::string(ClassRow(verdict.value).name) +
                "\" href=\"#dot\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\""];
      }
      for (const auto& [mark, n] : marks) EXPECT_EQ(Occurrences(page, mark), n) << mark;
    }
    for (const QsoClassRow& row : kQsoClasses) {
      const int32_t n = log.class_counts[static_cast<size_t>(row.value)];
      const std::string name(row.name);
      const std::string legend = "<span data-class=\"" + name +
                                 "\"><i class=\"swatch\" data-class=\"" + name + "\"></i>" + name +
                                 " " + std::to_string(n) + "</span>";
      EXPECT_EQ(Occurrences(page, legend), n > 0 ? 1u : 0u) << legend;
    }

    // The rate chart: a bar for each hour and band with QSOs.
    std::set<std::pair<int64_t, int16_t>> bars;
    for (const LoggedQso& qso : log.submission.qsos) bars.insert({qso.minute / 60, qso.band});
    EXPECT_EQ(Occurrences(page, "<rect class=\"bar\""), bars.size());

    // Everything the log checking report says: its title, facts, score and evidence.
    const LogCheck report =
        DescribeLogCheck(judged.season, judged.index, c.log, judged.rules, judged.rulings);
    EXPECT_NE(page.find("<h1>" + HtmlText(report.title) + "</h1>"), std::string::npos);
    for (const LogCheck::Fact& fact : report.facts) {
      EXPECT_NE(page.find("<th scope=\"row\">" + HtmlText(fact.label) + "</th><td>" +
                          HtmlText(fact.value) + "</td>"),
                std::string::npos)
          << fact.label;
    }
    for (const LogCheck::Fact& step : report.score) {
      EXPECT_NE(page.find("<th scope=\"row\">" + HtmlText(step.label) + "</th><td class=\"n\">" +
                          HtmlText(step.value) + "</td>"),
                std::string::npos)
          << step.label;
    }
    const bool cut = page.find("are left out to keep this page small") != std::string::npos;
    for (const LogCheck::QsoEntry& entry : report.not_ok) {
      if (cut) break;
      EXPECT_NE(page.find("<div>" + HtmlText(entry.evidence)), std::string::npos) << entry.evidence;
    }
    for (const LogCheck::CopiedEntry& entry : report.copied_wrong) {
      EXPECT_NE(page.find(HtmlText(entry.what)), std::string::npos) << entry.what;
    }
  }
}

// The QSOs others copied wrong, a clock that ran fast and a flag are said as lcr/ says them.
TEST(SiteStationPageTest, WhatOthersCopiedWrong) {
  const Judged judged =
      Judge({{"A1A", {47, 19}, {"12:00 80 B1B 1 1 52/13", "12:30 40 B1B 2 7 52/13"}},
             {"B1B", {52, 13}, {"12:00 80 A1X 1 1 47/19", "12:30 40 A1A 7 2 47/18"}}});
  const std::string page =
      StationPage(judged.season, judged.index, 0, judged.rules, judged.rulings, {});
  EXPECT_EQ(MarkupFault(page), "");
  EXPECT_NE(page.find("<td class=\"wrap\">B1B logged you as A1X</td><td>its line 1 at "
                      "2026-03-14 12:00</td>"),
            std::string::npos);
  EXPECT_NE(page.find("B1B logged position 47N18E from you, you are at 47N19E"), std::string::npos);
}

// The checker itself finds what it is there to find.
TEST(SiteStationPageTest, MarkupFaultsAreFound) {
  const struct {
    const char* html;
    const char* fault;
  } cases[] = {
      {"<p>a<br>b</p><svg><use href=\"#d\"/></svg>", ""},  {"<style>a>b{}</style><p>x</p>", ""},
      {"<p><b>x</p></b>", "</p> at 7 closes <b>"},         {"<p>x", "<p> left open"},
      {"<p>1 < 2</p>", "a \"<\" that starts no tag at 5"}, {"<p title=\"a>b\">x</p>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkupFault(c.html), c.fault) << c.html;
}

}  // namespace
}  // namespace zelk

#include "judge/site_station_page.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/bands.h"
#include "judge/log_checking_report.h"
#include "judge/position_text.h"
#include "judge/qso_class.h"
#include "judge/report_format.h"
#include "judge/site_map.h"
#include "judge/site_page.h"
#include "judge/site_rate_chart.h"
#include "judge/utc_minute.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

constexpr size_t kSlack = 2048;        // for the lines that say what was left out
constexpr size_t kNotesBytes = 20000;  // the most that the notes on the file take
constexpr char kLeftOutTail[] =
    " left out to keep this page small; the log checking report "
    "in lcr/ lists them all.";

// The page's own rules, after the shared style sheet: made once.
const std::string& PageStyle() {
  static const std::string style =
      QsoMapStyle() + RateChartStyle() +
      "nav{margin:.8em 0 0}"
      ".facts td{white-space:normal;overflow-wrap:anywhere}"
      ".score tr:last-child{font-weight:600}"
      ".score th{white-space:normal}"
      ".notok tr:nth-child(odd) td{border-bottom:0}"
      ".notok tr:nth-child(even) td{padding:0 8px 6px 2.5em}"
      ".notok div{white-space:normal;color:#424a53;max-width:calc(100vw - 4em)}"
      ".notok tr:nth-child(odd) td:nth-child(1),.notok td:nth-child(3),.notok td:nth-child(6),"
      ".notok td:nth-child(7){text-align:right}"
      "td.wrap{white-space:normal;min-width:14em}"
      "#qsos td:nth-child(1),#qsos td:nth-child(5),#qsos td:nth-child(6),#qsos td:nth-child(9)"
      "{text-align:right}";
  return style;
}

std::string Logged(int64_t minute) {
  return UtcDateText(minute) + " " + UtcClockText(minute);
}

std::string Swatch(QsoClass value) {
  const std::string name(ClassRow(value).name);
  return "<i class=\"swatch\" data-class=\"" + name + "\"></i>" + name;
}

// A table's head: one header cell per column, a name starting with "#" right-aligned.
std::string TableStart(std::string_view attributes,
                       std::initializer_list<std::string_view> columns) {
  std::string html = "<div class=\"scroll\"><table";
  html += attributes;
  html += "><thead><tr>";
  for (std::string_view column : columns) {
    const bool number = !column.empty() && column[0] == '#';
    html += number ? "<th scope=\"col\" class=\"n\">" : "<th scope=\"col\">";
    html += number ? column.substr(1) : column;
    html += "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  return html;
}

constexpr char kTableEnd[] = "</tbody></table></div>\n";

// Rows of a table, as many as fit in `room` bytes, then a line saying how many are left out:
// "1 more QSO that is not ok is", "2 more QSOs that are not ok are" (`one`, `many`).
std::string RowsWithin(const std::vector<std::string>& rows, size_t room, std::string_view table,
                       std::string_view one, std::string_view many) {
  std::string html(table);
  size_t shown = 0;
  for (const std::string& row : rows) {
    if (html.size() + row.size() + sizeof kTableEnd > room) break;
    html += row;
    ++shown;
  }
  html += kTableEnd;
  if (shown < rows.size()) {
    const size_t left = rows.size() - shown;
    html += "<p>" + std::to_string(left) + " " + std::string(left == 1 ? one : many) +
            kLeftOutTail + "</p>\n";
  }
  return html;
}

size_t Bytes(const std::vector<std::string>& rows) {
  size_t bytes = 0;
  for (const std::string& row : rows) bytes += row.size();
  return bytes;
}

std::string Facts(const LogCheck& report) {
  std::string html = "<div class=\"scroll\"><table class=\"facts\"><tbody>\n";
  for (const LogCheck::Fact& fact : report.facts) {
    html += "<tr><th scope=\"row\">" + HtmlText(fact.label) + "</th><td>" + HtmlText(fact.value) +
            "</td></tr>\n";
  }
  html += kTableEnd;
  return html;
}

std::string Notes(const LogCheck& report) {
  if (report.notes.empty()) return "";
  std::string html = "<h2>" + HtmlText(kLcrNotesHeading) + "</h2>\n<ul>\n";
  size_t shown = 0;
  for (const std::string& note : report.notes) {
    if (html.size() > kNotesBytes) break;
    html += "<li>" + HtmlText(note) + "</li>\n";
    ++shown;
  }
  html += "</ul>\n";
  if (shown < report.notes.size()) {
    const size_t left = report.notes.size() - shown;
    html += "<p>" + std::to_string(left) + (left == 1 ? " more note is" : " more notes are") +
            kLeftOutTail + "</p>\n";
  }
  return html;
}

std::string Score(const LogCheck& report) {
  std::string html = "<h2>" + HtmlText(kLcrScoreHeading) +
                     "</h2>\n<div class=\"scroll\"><table class=\"score\"><tbody>\n";
  for (const LogCheck::Fact& step : report.score) {
    html += "<tr><th scope=\"row\">" + HtmlText(step.label) + "</th><td class=\"n\">" +
            HtmlText(step.value) + "</td></tr>\n";
  }
  html += kTableEnd;
  return html;
}

// The count of each class on each band of the log and in all, then the QSOs, the credited
// ones, their credit and the penalties.
std::string ClassesByBand(const LogCheck& report, const LogVerdict& log) {
  struct Column {
    std::array<int64_t, kQsoClassCount> classes{};
    int64_t qsos = 0;
    int64_t credited = 0;
    double credit = 0;
    double penalty = 0;
  };
  std::array<Column, kBandCount + 1> columns{};  // the bands, then all
  const size_t count = std::min(log.qsos.size(), log.submission.qsos.size());
  for (size_t q = 0; q < count; ++q) {
    const QsoVerdict& verdict = log.qsos[q];
    size_t band = 0;
    while (band < kBandCount && kContestBands[band].metres != log.submission.qsos[q].band) ++band;
    auto add = [&verdict](Column& column) {
      ++column.classes[static_cast<size_t>(verdict.value)];
      ++column.qsos;
      if (verdict.credit > 0) ++column.credited;
      column.credit += verdict.credit;
      column.penalty += verdict.penalty;
    };
    if (band < kBandCount) add(columns[band]);
    add(columns[kBandCount]);
  }
  std::vector<size_t> shown;
  for (size_t b = 0; b < kBandCount; ++b) {
    if (columns[b].qsos > 0) shown.push_back(b);
  }
  shown.push_back(kBandCount);

  std::string html = "<h2>" + HtmlText(report.classes) +
                     "</h2>\n<div class=\"scroll\"><table class=\"classes\"><thead><tr>"
                     "<th scope=\"col\">class</th>";
  for (size_t c : shown) {
    html += "<th scope=\"col\" class=\"n\">" +
            (c < kBandCount ? BandText(kContestBands[c].metres) : std::string("all")) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  auto row = [&](const std::string& head, auto value) {
    html += "<tr><th scope=\"row\">" + head + "</th>";
    for (size_t c : shown) html += "<td class=\"n\">" + value(columns[c]) + "</td>";
    html += "</tr>\n";
  };
  for (const QsoClassRow& klass : kQsoClasses) {
    const size_t k = static_cast<size_t>(klass.value);
    row(Swatch(klass.value), [&](const Column& c) { return std::to_string(c.classes[k]); });
  }
  row("QSOs", [](const Column& c) { return std::to_string(c.qsos); });
  row("credited", [](const Column& c) { return std::to_string(c.credited); });
  row("credit", [](const Column& c) { return PointsText(c.credit); });
  row("penalties", [](const Column& c) { return PointsText(c.penalty); });
  html += kTableEnd;
  return html;
}

// The rows of the QSOs that are not ok: for each, a row of its line, time, band, call, class,
// credit and penalty, and under it a row of the evidence and the ruling.
std::vector<std::string> NotOkRows(const LogCheck& report, const LogVerdict& log) {
  std::vector<std::string> rows;
  rows.reserve(report.not_ok.size());
  for (const LogCheck::QsoEntry& entry : report.not_ok) {
    const LoggedQso& qso = log.submission.qsos[entry.qso];
    const QsoVerdict& verdict = log.qsos[entry.qso];
    std::string row = "<tr><td>" + std::to_string(qso.line) + "</td><td>" + Logged(qso.minute) +
                      "</td><td>" + BandText(qso.band) + "</td><td>" +
                      HtmlText(ShownText(qso.call)) + "</td><td>" + Swatch(verdict.value) +
                      "</td><td>";
    if (verdict.credit > 0 && verdict.value != QsoClass::kOk) row += PointsText(verdict.credit);
    row += "</td><td>";
    if (verdict.penalty > 0) row += PointsText(verdict.penalty);
    row += "</td></tr>\n<tr><td colspan=\"7\"><div>" + HtmlText(entry.evidence);
    if (!entry.ruling.empty()) {
      if (!entry.evidence.empty()) row += "<br>";
      row += HtmlText(entry.ruling);
    }
    row += "</div></td></tr>\n";
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> CopiedWrongRows(const LogCheck& report) {
  std::vector<std::string> rows;
  rows.reserve(report.copied_wrong.size());
  for (const LogCheck::CopiedEntry& entry : report.copied_wrong) {
    rows.push_back("<tr><td>" + HtmlText(entry.place) + "</td><td class=\"wrap\">" +
                   HtmlText(entry.what) + "</td><td>" + HtmlText(entry.where) + "</td></tr>\n");
  }
  return rows;
}

// The two lists of the report, within `room` bytes: the QSOs that are not ok first; when both
// do not fit, the QSOs others copied wrong get at most a quarter of the room.
std::string ReportLists(const LogCheck& report, const LogVerdict& log, size_t room) {
  const std::vector<std::string> not_ok = NotOkRows(report, log);
  const std::vector<std::string> copied = CopiedWrongRows(report);
  const std::string not_ok_head =
      "<h2>" + HtmlText(kLcrNotOkHeading) + "</h2>\n" +
      TableStart(" class=\"notok\"",
                 {"#line", "logged", "#band", "call", "class", "#credit", "#penalty"});
  const std::string copied_head =
      "<h2>" + HtmlText(kLcrCopiedWrongHeading) + "</h2>\n" +
      TableStart(" class=\"copied\"", {"your QSO", "what was logged", "their log"});
  const size_t copied_bytes = Bytes(copied) + copied_head.size() + kSlack;
  const size_t copied_room = Bytes(not_ok) + not_ok_head.size() + copied_bytes <= room
                                 ? copied_bytes
                                 : std::min(copied_bytes, room / 4);
  std::string html;
  html += not_ok.empty()
              ? "<h2>" + HtmlText(kLcrNotOkHeading) + "</h2>\n<p>(none)</p>\n"
              : RowsWithin(not_ok, room > copied_room ? room - copied_room : 0, not_ok_head,
                           "more QSO that is not ok is", "more QSOs that are not ok are");
  html += copied.empty()
              ? "<h2>" + HtmlText(kLcrCopiedWrongHeading) + "</h2>\n<p>(none)</p>\n"
              : RowsWithin(copied, copied_room, copied_head, "more QSO that others copied wrong is",
                           "more QSOs that others copied wrong are");
  return html;
}

// The list of every QSO, or a line saying why it is left out when it takes more than `room`.
std::string EveryQso(const LogVerdict& log, size_t room) {
  const size_t count = std::min(log.qsos.size(), log.submission.qsos.size());
  std::string html = "<h2>Every QSO (" + std::to_string(count) + ")</h2>\n";
  const size_t head = html.size();
  html += TableStart(" id=\"qsos\"", {"#line", "logged", "#band", "call", "#sent", "#rcvd",
                                      "position", "class", "#points"});
  for (size_t q = 0; q < count && html.size() <= room; ++q) {
    const LoggedQso& qso = log.submission.qsos[q];
    const QsoVerdict& verdict = log.qsos[q];
    html += "<tr><td>" + std::to_string(qso.line) + "</td><td>" + Logged(qso.minute) + "</td><td>" +
            BandText(qso.band) + "</td><td>" + HtmlText(ShownText(qso.call)) + "</td><td>" +
            SerialText(qso.sent_serial) + "</td><td>" + SerialText(qso.received_serial) +
            "</td><td>" + PositionText(qso.received) + "</td><td>" +
            std::string(ClassRow(verdict.value).name) + "</td><td>";
    if (verdict.credit > 0) html += PointsText(verdict.credit);
    if (verdict.penalty > 0) {
      html += '-';
      html += PointsText(verdict.penalty);
    }
    html += "</td></tr>\n";
  }
  html += kTableEnd;
  if (html.size() > room) {
    html.resize(head);
    html += "<p>The list of all " + std::to_string(count) +
            " QSOs is left out to keep this page small; verdicts.jsonl holds every QSO.</p>\n";
  }
  return html;
}

}  // namespace

std::string StationPage(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                        const JudgeRules& rules, const Rulings& rulings,
                        const StationPageLinks& links) {
  const LogVerdict& judged = season.logs[log];
  const LogCheck report = DescribeLogCheck(season, index, log, rules, rulings);

  std::string top = PageStart(
      ShownText(judged.submission.call) + ": log checking report, map and rate", PageStyle());
  if (links.index) top += "<nav><a href=\"../index.html\">The results of the season</a></nav>\n";
  top += "<h1>" + HtmlText(report.title) + "</h1>\n";
  top += Facts(report);
  top += Notes(report);
  top += Score(report);
  top += "<h2>Where the QSOs went</h2>\n";
  const std::string classes = ClassesByBand(report, judged);
  const std::string rate = "<h2>QSOs per hour</h2>\n" + RateChart(judged);
  const std::string end = PageEnd();
  const size_t frame = QsoMap(judged, report.position, QsoMarks{}).size();

  // What is left for the map's marks, the lists of the report and the list of every QSO. The
  // marks take up to three fifths: a plain mark for each QSO, else a dot for each degree and
  // class; then the lists; then a title for each mark and the list of every QSO if they fit.
  const size_t fixed = top.size() + classes.size() + rate.size() + end.size() + frame + kSlack;
  size_t room = kStationPageBytes > fixed ? kStationPageBytes - fixed : 0;
  const size_t count = std::min(judged.qsos.size(), judged.submission.qsos.size());
  QsoMarks marks = MarkQsos(judged, MapMarks::kPlain, room / 5 * 3);
  if (marks.qsos < count) marks = MarkQsos(judged, MapMarks::kByClass, room / 5 * 3);
  room -= std::min(room, marks.svg.size());
  const std::string lists = ReportLists(report, judged, room);
  room -= std::min(room, lists.size());
  if (marks.kind == MapMarks::kPlain) {
    QsoMarks titled = MarkQsos(judged, MapMarks::kTitled, room + marks.svg.size());
    if (titled.qsos == count) {
      room -= titled.svg.size() - marks.svg.size();
      marks = std::move(titled);
    }
  }
  const std::string map = QsoMap(judged, report.position, marks);
  const std::string every = EveryQso(judged, room);

  std::string page;
  page.reserve(fixed + lists.size() + map.size() + every.size());
  page += top;
  page += map;
  page += classes;
  page += rate;
  page += lists;
  page += every;
  page += end;
  return page;
}

}  // namespace zelk

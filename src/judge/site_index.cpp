#include "judge/site_index.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string_view>
#include <tuple>

#include "judge/log_checking_report.h"
#include "judge/report_format.h"
#include "judge/site_page.h"
#include "judge/utc_minute.h"

namespace zelk {

namespace {

// What the index adds to the shared style sheet: room for its wide table on a wide screen,
// numbers to the right, the groups' heading
// rows set off, the arrow of the sorted column; then a class .kN for the colour of each class
// N, for its swatches.
constexpr char kIndexStyle[] =
    "#results td,#classes td{text-align:right}#results td[colspan]{text-align:left}"
    "body{max-width:1320px}#results th,#results td{padding:3px 4px}#results thead "
    "th{vertical-align:bottom}"
    "#results th[scope=rowgroup]{background:#eef1f4}"
    "th[aria-sort=ascending]::after{content:' \\25B2'}"
    "th[aria-sort=descending]::after{content:' \\25BC'}";

// Sorts the rows of each <tbody> by the column whose header is clicked (or given Enter or a
// blank): ascending, then descending; numbers as numbers, a cell that is none lowest; equal
// values by call, ascending.
constexpr char kSortScript[] = R"(<script>
(() => {
  const table = document.getElementById('results');
  const heads = [...table.tHead.rows[0].cells];
  const order = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  heads.forEach((head, column) => {
    const sort = () => {
      const up = head.getAttribute('aria-sort') !== 'ascending';
      for (const other of heads) other.removeAttribute('aria-sort');
      head.setAttribute('aria-sort', up ? 'ascending' : 'descending');
      const number = head.dataset.sort === 'number';
      const key = (row) => {
        const text = row.cells[column].textContent;
        const value = parseFloat(text);
        return number ? (isNaN(value) ? -Infinity : value) : text;
      };
      for (const body of table.tBodies) {
        const rows = [...body.querySelectorAll('tr[data-call]')]
                         .map((row) => [key(row), row.dataset.call, row]);
        rows.sort((a, b) => order(a[0], b[0]) * (up ? 1 : -1) || order(a[1], b[1]));
        for (const row of rows) body.append(row[2]);
      }
    };
    head.tabIndex = 0;
    head.addEventListener('click', sort);
    head.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      sort();
    });
  });
})();
</script>
)";

// The columns of the table before the classes' and after them.
constexpr int32_t kColumns = 5 + static_cast<int32_t>(kQsoClassCount) + 1;

std::string Plural(int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "3.5 %" of `part` in `whole`, as summary.txt writes a share; "0.0 %" of nothing.
std::string Share(int64_t part, int64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return text;
}

// The QSOs of `log`: every one has one class.
int64_t QsoCount(const LogVerdict& log) {
  int64_t qsos = 0;
  for (int32_t count : log.class_counts) qsos += count;
  return qsos;
}

// The error rate of `log` as a percentage with the digits of results.csv's four decimals:
// "0.0690" there is "6.90 %" here.
std::string ErrorRate(const LogVerdict& log) {
  auto count = [&](QsoClass value) { return log.class_counts[static_cast<size_t>(value)]; };
  const int64_t errors = int64_t{count(QsoClass::kNil)} + count(QsoClass::kBustedCall) +
                         count(QsoClass::kBustedExchange);
  const int64_t qsos = QsoCount(log);
  const double rate = qsos == 0 ? 0.0 : static_cast<double>(errors) / static_cast<double>(qsos);
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", rate);
  const std::string_view fraction(text);
  const size_t point = fraction.find('.');
  std::string whole =
      std::string(fraction.substr(0, point)) + std::string(fraction.substr(point + 1, 2));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  return whole + "." + std::string(fraction.substr(point + 3)) + " %";
}

std::string ClassSwatch(QsoClass value) {
  return "<span class=\"swatch k" + std::to_string(static_cast<int>(value)) + "\"></span>";
}

class IndexWriter {
 public:
  IndexWriter(const JudgedSeason& season, const JudgeRules& rules,
              const std::vector<std::string>& station_pages)
      : season_(season), rules_(rules), station_pages_(station_pages) {}

  std::string Write() {
    std::string style = kIndexStyle;
    for (const QsoClassRow& row : kQsoClasses) {
      style += ".k" + std::to_string(static_cast<int>(row.value)) +
               "{background:" + std::string(ClassColour(row.value)) + "}";
    }
    page_ = PageStart("Results", style);
    page_ += "<h1>Results</h1>\n";
    Summary();
    Classes();
    Table();
    page_ += PageEnd();
    return std::move(page_);
  }

 private:
  void Summary() {
    std::array<int64_t, 3> statuses{};
    for (const LogVerdict& log : season_.logs) ++statuses[static_cast<size_t>(log.status)];
    page_ += "<p>" + Plural(static_cast<int64_t>(season_.logs.size()), "log", "logs") +
             " judged: " + std::to_string(statuses[0]) + " ranked, " +
             Plural(statuses[1], "checklog", "checklogs") + ", " + std::to_string(statuses[2]) +
             " excluded; " + Plural(AllQsos(), "QSO", "QSOs") + ".</p>\n";
    if (rules_.period_from && rules_.period_to) {
      page_ += "<p>Period: " + UtcDateText(*rules_.period_from) + " " +
               UtcClockText(*rules_.period_from) + " to " + UtcDateText(*rules_.period_to) + " " +
               UtcClockText(*rules_.period_to) + " UTC, both included.</p>\n";
    }
    if (season_.judged_alone) {
      page_ +=
          "<p>Judged alone: no log names another log, so every QSO that would be unique is "
          "unverified.</p>\n";
    }
  }

  int64_t AllQsos() const {
    int64_t all = 0;
    for (const LogVerdict& log : season_.logs) all += QsoCount(log);
    return all;
  }

  void Classes() {
    std::array<int64_t, kQsoClassCount> counts{};
    for (const LogVerdict& log : season_.logs) {
      for (size_t c = 0; c < kQsoClassCount; ++c) counts[c] += log.class_counts[c];
    }
    const int64_t all = AllQsos();
    page_ +=
        "<h2>QSOs by class</h2>\n<div class=\"scroll\"><table id=\"classes\">\n<thead><tr>"
        "<th scope=\"col\">Class</th><th scope=\"col\" class=\"n\">QSOs</th>"
        "<th scope=\"col\" class=\"n\">Share</th></tr></thead>\n<tbody>\n";
    for (const QsoClassRow& row : kQsoClasses) {
      const int64_t n = counts[static_cast<size_t>(row.value)];
      page_ += "<tr><th scope=\"row\">" + ClassSwatch(row.value) + std::string(row.name) +
               "</th><td>" + std::to_string(n) + "</td><td>" + Share(n, all) + "</td></tr>\n";
    }
    page_ += "</tbody>\n</table></div>\n";
  }

  void Table() {
    page_ +=
        "<h2>Ranking by category</h2>\n<p>Click a column&#39;s heading to sort by it; a call "
        "leads to its station&#39;s page. Errors: nil, busted-call and busted-exchange QSOs "
        "over all the log&#39;s QSOs.</p>\n<div class=\"scroll\"><table id=\"results\">\n"
        "<thead><tr><th scope=\"col\" data-sort=\"number\">Rank</th>"
        "<th scope=\"col\" data-sort=\"text\">Call</th>"
        "<th scope=\"col\" data-sort=\"number\">Claimed</th>"
        "<th scope=\"col\" data-sort=\"number\">Checked</th>"
        "<th scope=\"col\" data-sort=\"number\">QSOs</th>";
    for (const QsoClassRow& row : kQsoClasses) {
      // A long name breaks after its last hyphen: "busted-" over "exchange".
      std::string name(row.name);
      const size_t hyphen = name.rfind('-');
      if (hyphen != std::string::npos) name.insert(hyphen + 1, "<br>");
      page_ += "<th scope=\"col\" data-sort=\"number\">" + ClassSwatch(row.value) + name + "</th>";
    }
    page_ += "<th scope=\"col\" data-sort=\"number\">Errors</th></tr></thead>\n";

    // The ranked logs of each category by rank and call, the logs without one last; then
    // every other log by call.
    std::map<std::tuple<bool, std::string_view>, std::vector<size_t>> categories;
    std::vector<size_t> unranked;
    for (size_t i = 0; i < season_.logs.size(); ++i) {
      const LogVerdict& log = season_.logs[i];
      if (log.status == LogStatus::kRanked && log.rank > 0) {
        const std::string_view category = log.submission.category;
        categories[{category.empty(), category}].push_back(i);
      } else {
        unranked.push_back(i);
      }
    }
    auto by = [&](auto key) {
      return [&, key](size_t a, size_t b) { return key(season_.logs[a]) < key(season_.logs[b]); };
    };
    for (auto& [category, logs] : categories) {
      std::sort(logs.begin(), logs.end(), by([](const LogVerdict& log) {
                  return std::make_tuple(log.rank, std::string_view(log.submission.call),
                                         std::string_view(log.submission.file));
                }));
      const std::string_view name = std::get<1>(category);
      Group("Category " + (name.empty() ? std::string("(none)") : HtmlText(name)) + ": " +
                Plural(static_cast<int64_t>(logs.size()), "log", "logs"),
            logs);
    }
    std::sort(unranked.begin(), unranked.end(), by([](const LogVerdict& log) {
                return std::make_tuple(std::string_view(log.submission.call),
                                       std::string_view(log.submission.file));
              }));
    Group("Checklogs and excluded logs, not ranked: " +
              Plural(static_cast<int64_t>(unranked.size()), "log", "logs"),
          unranked);
    page_ += "</table></div>\n";
    page_ += kSortScript;
  }

  // One <tbody>: its heading row, then the rows of `logs` ("(none)" when there are none).
  void Group(const std::string& heading, const std::vector<size_t>& logs) {
    const std::string columns = std::to_string(kColumns);
    page_ += "<tbody>\n<tr><th scope=\"rowgroup\" colspan=\"" + columns + "\">" + heading +
             "</th></tr>\n";
    if (logs.empty()) page_ += "<tr><td colspan=\"" + columns + "\">(none)</td></tr>\n";
    for (size_t i : logs) Row(i);
    page_ += "</tbody>\n";
  }

  // A log's row. Its cells leave out the end tags that HTML lets a cell and a row leave out
  // (the next cell or row ends them), a quarter of the bytes of a season of 10,000 logs.
  void Row(size_t i) {
    const LogVerdict& log = season_.logs[i];
    const std::string call = HtmlText(log.submission.call);
    auto cell = [&](const std::string& text) {
      page_ += "<td>";
      page_ += text;
    };
    page_ += "<tr data-call=\"" + call + "\">";
    cell(log.status == LogStatus::kRanked && log.rank > 0 ? std::to_string(log.rank)
                                                          : std::string(StatusWord(log.status)));
    page_ += "<th scope=\"row\"><a href=\"stations/" + station_pages_[i] + "\">" + call + "</a>";
    cell(ScoreText(log.submission.claimed_score));
    page_ += "<td class=\"checked\">" + ScoreText(log.checked_score);
    cell(std::to_string(QsoCount(log)));
    for (const QsoClassRow& row : kQsoClasses) {
      cell(std::to_string(log.class_counts[static_cast<size_t>(row.value)]));
    }
    cell(ErrorRate(log));
    page_ += "\n";
  }

  const JudgedSeason& season_;
  const JudgeRules& rules_;
  const std::vector<std::string>& station_pages_;
  std::string page_;
};

}  // namespace

std::vector<std::string> StationPageNames(const JudgedSeason& season) {
  std::vector<std::string> names = LcrFileNames(season);
  for (std::string& name : names) name.replace(name.size() - 4, 4, ".html");
  return names;
}

std::string ResultsIndexPage(const JudgedSeason& season, const JudgeRules& rules,
                             const std::vector<std::string>& station_pages) {
  return IndexWriter(season, rules, station_pages).Write();
}

}  // namespace zelk

#include "judge/report_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <tuple>

#include "judge/position_text.h"
#include "judge/report_format.h"
#include "judge/utc_minute.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

// A call in a column of its own: padded to 12 characters, a longer one followed by a blank.
std::string CallColumn(const std::string& call) {
  std::string column = ShownText(call);
  if (column.size() < 12)
    column.resize(12, ' ');
  else
    column += ' ';
  return column;
}

// "3.5 %" of `part` in `whole`; "0.0 %" of nothing.
std::string Share(int64_t part, int64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return text;
}

std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

class SummaryWriter {
 public:
  SummaryWriter(const JudgedSeason& season, const SeasonIndex& index,
                const std::vector<FileOutcome>& files, const JudgeRules& rules,
                const Rulings& rulings, TextOutput& out)
      : season_(season),
        index_(index),
        files_(files),
        rules_(rules),
        rulings_(rulings),
        out_(out) {}

  void Write() {
    Heading();
    Classes();
    Absent();
    Review();
    Flags();
    RulingsList();
  }

 private:
  void Line(const std::string& text) {
    out_.Append(text);
    out_.Append("\n");
  }

  void Heading() {
    int64_t set_aside = 0, unreadable = 0;
    for (const FileOutcome& file : files_) {
      if (file.fate == FileFate::kSetAside) ++set_aside;
      if (file.fate == FileFate::kUnreadable) ++unreadable;
    }
    std::array<int64_t, 3> statuses{};
    for (const LogVerdict& log : season_.logs) ++statuses[static_cast<size_t>(log.status)];
    Line("Summary of the judging");
    Line("Files: " + std::to_string(files_.size()) + "; logs judged: " +
         std::to_string(season_.logs.size()) + " (" + std::to_string(statuses[0]) + " ranked, " +
         Plural(statuses[1], "checklog", "checklogs") + ", " + std::to_string(statuses[2]) +
         " excluded); set aside: " + std::to_string(set_aside) +
         "; unreadable: " + std::to_string(unreadable));
    if (rules_.period_from && rules_.period_to) {
      Line("Period: " + UtcDateText(*rules_.period_from) + " " + UtcClockText(*rules_.period_from) +
           " to " + UtcDateText(*rules_.period_to) + " " + UtcClockText(*rules_.period_to) +
           " UTC, both included, on corrected times");
    } else {
      Line("Period: none given; no QSO is out of the period");
    }
    Line("Window: " + Plural(rules_.window, "minute", "minutes") + "; penalty factor " +
         PointsText(rules_.penalty_hundredths / 100.0));
    if (season_.judged_alone) {
      Line(
          "Judged alone: no log names another log, so every QSO that would be unique is "
          "unverified");
    }
  }

  void Classes() {
    std::array<int64_t, kQsoClassCount> counts{};
    int64_t all = 0;
    for (const LogVerdict& log : season_.logs) {
      for (size_t c = 0; c < kQsoClassCount; ++c) {
        counts[c] += log.class_counts[c];
        all += log.class_counts[c];
      }
    }
    Line("");
    Line("QSOs by class (" + std::to_string(all) + " QSOs)");
    for (const QsoClassRow& row : kQsoClasses) {
      std::string line = "  " + std::string(row.name);
      line.resize(20, ' ');
      char count[48];
      const int64_t n = counts[static_cast<size_t>(row.value)];
      std::snprintf(count, sizeof count, "%9lld  %7s", static_cast<long long>(n),
                    Share(n, all).c_str());
      Line(line + count);
    }
  }

  void Absent() {
    Line("");
    Line("Stations that sent no log but appear in " + std::to_string(kNamedByManyLogs) +
         " logs or more");
    bool any = false;
    for (const AbsentStation& station : season_.absent) {
      if (station.logs_naming < kNamedByManyLogs) continue;
      if (!any) Line("  call         logs  position");
      any = true;
      char logs[16];
      std::snprintf(logs, sizeof logs, "%4d", station.logs_naming);
      Line("  " + CallColumn(station.call) + logs + "  " +
           (station.position ? PositionText(*station.position) : std::string("no majority")));
    }
    if (!any) Line("  (none)");
  }

  void Review() {
    Line("");
    Line(
        "Logs to review (3 % of their QSOs unique or more, or 10 % or more of their partners' "
        "QSOs with them not in log)");
    bool any = false;
    for (size_t i = 0; i < season_.logs.size(); ++i) {
      const LogVerdict& log = season_.logs[i];
      const int64_t qsos = static_cast<int64_t>(log.submission.qsos.size());
      const int64_t unique = log.class_counts[static_cast<size_t>(QsoClass::kUnique)];
      const int64_t named = i < index_.named_by_others.size() ? index_.named_by_others[i] : 0;
      const int64_t nil = i < index_.nil_by_others.size() ? index_.nil_by_others[i] : 0;
      const bool many_unique = qsos > 0 && unique * 100 >= 3 * qsos;
      const bool many_nil = named > 0 && nil * 10 >= named;
      if (!many_unique && !many_nil) continue;
      if (!any) Line("  call          QSOs  unique     named by others  not in log");
      any = true;
      char numbers[96];
      std::snprintf(numbers, sizeof numbers, "%5lld  %7s  %15lld  %10s",
                    static_cast<long long>(qsos), Share(unique, qsos).c_str(),
                    static_cast<long long>(named), Share(nil, named).c_str());
      Line("  " + CallColumn(log.submission.call) + numbers);
    }
    if (!any) Line("  (none)");
  }

  void Flags() {
    Line("");
    Line("Declared positions flagged (most partners received another)");
    bool any = false;
    for (const LogVerdict& log : season_.logs) {
      if (!log.position_flag) continue;
      any = true;
      Line("  " + CallColumn(log.submission.call) + "declares " +
           PositionText(log.submission.position) + ", most partners received " +
           PositionText(*log.position_flag));
    }
    if (!any) Line("  (none)");
  }

  void RulingsList() {
    Line("");
    if (rulings_.file.empty()) {
      Line("Rulings: none");
      return;
    }
    Line("Rulings of " + ShownText(rulings_.file));
    struct Ruled {
      int32_t line;
      std::string text;
    };
    std::vector<Ruled> list;
    for (const auto& [call, line] : rulings_.checklog) list.push_back({line, "checklog " + call});
    for (const auto& [call, line] : rulings_.exclude) list.push_back({line, "exclude " + call});
    for (const auto& [call, line] : rulings_.special) list.push_back({line, "special " + call});
    for (const auto& [call, ruled] : rulings_.position) {
      list.push_back({ruled.second, "position " + call + " " + PositionText(ruled.first)});
    }
    for (const auto& [call, ruled] : rulings_.offset) {
      list.push_back({ruled.second, "offset " + call + " " + std::to_string(ruled.first)});
    }
    for (const QsoRuling& ruling : rulings_.qsos) {
      std::string text = (ruling.accept ? "accept " : "reject ") + ruling.call + " " +
                         UtcDateText(ruling.minute) + " " + UtcClockText(ruling.minute) + " " +
                         ruling.called;
      if (!ruling.accept) text += " " + ruling.reason;
      list.push_back({ruling.line, text});
    }
    std::sort(list.begin(), list.end(), [](const Ruled& a, const Ruled& b) {
      return std::tie(a.line, a.text) < std::tie(b.line, b.text);
    });
    for (const Ruled& ruled : list) {
      Line("  " + RulingPlace(rulings_, ruled.line) + ": " + ShownText(ruled.text));
    }
    if (list.empty()) Line("  (none)");
  }

  const JudgedSeason& season_;
  const SeasonIndex& index_;
  const std::vector<FileOutcome>& files_;
  const JudgeRules& rules_;
  const Rulings& rulings_;
  TextOutput& out_;
};

}  // namespace

bool WriteSummary(const JudgedSeason& season, const SeasonIndex& index,
                  const std::vector<FileOutcome>& files, const JudgeRules& rules,
                  const Rulings& rulings, TextOutput& out) {
  SummaryWriter(season, index, files, rules, rulings, out).Write();
  return out.Append("");
}

}  // namespace zelk

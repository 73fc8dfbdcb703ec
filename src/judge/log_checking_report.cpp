#include "judge/log_checking_report.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "judge/position_text.h"
#include "judge/reading_notes.h"
#include "judge/report_format.h"
#include "judge/utc_minute.h"
#include "platform/ascii_case.h"
#include "platform/shown_text.h"
#include "scoring/qso_points.h"

namespace zelk {

namespace {

constexpr size_t kLongestName = 100;
constexpr size_t kLabelWidth = 34;  // where the values of the score's arithmetic end
constexpr size_t kValueWidth = 12;
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// The time of day a QSO was logged at: "12:34".
std::string Clock(int64_t minute) {
  return UtcClockText(minute);
}

// The head of a QSO's entry: "line 12, 2026-03-14 12:34, 80 m".
std::string QsoPlace(const LoggedQso& qso) {
  return "line " + std::to_string(qso.line) + ", " + UtcDateText(qso.minute) + " " +
         Clock(qso.minute) + ", " + BandText(qso.band);
}

// One line of the score's arithmetic: the label, then the value ending at a fixed column.
std::string ScoreLine(const std::string& label, const std::string& value) {
  std::string line = "  " + label;
  const size_t end = kLabelWidth + kValueWidth;
  if (line.size() + 1 + value.size() > end) {
    line += ' ';
  } else {
    line.resize(end - value.size(), ' ');
  }
  return line + value;
}

// A value of the arithmetic as exact as it is, with at least one decimal: "9570.0",
// "9570.25", "10527.275".
std::string ExactText(double value) {
  std::string text = PointsText(value, 3);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// The station's own position as judged: a position ruling's, else the declared one.
Position OwnPosition(const LogVerdict& log, const Rulings& rulings) {
  auto ruled = rulings.position.find(log.submission.call);
  return ruled != rulings.position.end() ? ruled->second.first : log.submission.position;
}

// Gathers what one log's report says; keeps what its parts share.
class ReportDescriber {
 public:
  ReportDescriber(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                  const JudgeRules& rules, const Rulings& rulings)
      : season_(season),
        index_(index),
        self_(log),
        log_(season.logs[log]),
        rules_(rules),
        rulings_(rulings) {}

  LogCheck Describe() {
    Heading();
    Notes();
    Score();
    Classes();
    NotOk();
    CopiedWrong();
    return std::move(report_);
  }

 private:
  const std::string& call() const { return log_.submission.call; }

  void Fact(std::string label, std::string value) {
    report_.facts.push_back({std::move(label), std::move(value)});
  }

  void Heading() {
    const Submission& submission = log_.submission;
    report_.title = "Log checking report of " + ShownText(call());
    Fact("File",
         ShownText(submission.file) + " (" + std::string(FormatName(submission.format)) + ")");
    Fact("Category",
         submission.category.empty() ? std::string("(none)") : ShownText(submission.category));
    switch (log_.status) {
      case LogStatus::kRanked:
        Fact("Status",
             "ranked, place " + std::to_string(log_.rank) + " of " + std::to_string(index_.ranked));
        break;
      case LogStatus::kChecklog:
        Fact("Status", "checklog (" + StatusReason(log_, rulings_) +
                           "): judged and used as evidence, not ranked");
        break;
      case LogStatus::kExcluded:
        Fact("Status", "excluded (" + StatusReason(log_, rulings_) +
                           "): judged and used as evidence, not ranked");
        break;
    }
    report_.position = OwnPosition(log_, rulings_);
    std::string position = PositionText(report_.position);
    auto ruled = rulings_.position.find(call());
    if (ruled != rulings_.position.end()) {
      position += " (position ruling, " + RulingPlace(rulings_, ruled->second.second) +
                  "; declared " + PositionText(submission.position) + ")";
    }
    Fact("Position", position);
    if (log_.position_flag) {
      Fact("Flagged for the committee",
           "most of your partners received " + PositionText(*log_.position_flag) +
               " from you, not your declared " + PositionText(submission.position));
    }
    Fact("Clock offset", OffsetText());
  }

  std::string OffsetText() const {
    const int32_t offset = log_.clock_offset;
    std::string text;
    if (offset == 0) {
      text = "0 minutes";
    } else {
      const int64_t size = offset > 0 ? offset : -int64_t{offset};
      const std::string minutes = std::to_string(size) + (size == 1 ? " minute" : " minutes");
      text = (offset > 0 ? "+" : "-") + minutes + ": the clock ran " +
             (offset > 0 ? "fast" : "slow") + "; every time is taken as " + minutes + " " +
             (offset > 0 ? "earlier" : "later");
    }
    auto ruled = rulings_.offset.find(call());
    if (log_.offset_ruled && ruled != rulings_.offset.end()) {
      text += " (offset ruling, " + RulingPlace(rulings_, ruled->second.second) + ")";
    } else if (offset != 0) {
      text += " (estimated from the partners' logs)";
    }
    return text;
  }

  void Notes() {
    const Submission& submission = log_.submission;
    for (const SubmissionNote* note : NotesInLineOrder(submission.notes)) {
      report_.notes.push_back(
          (note->line > 0 ? "line " + std::to_string(note->line) + ": " : std::string()) +
          ShownText(note->text));
    }
    if (submission.cut) {
      report_.notes.push_back("The file ends before its closing lines: judged on what was read.");
    }
  }

  void Step(std::string label, std::string value) {
    report_.score.push_back({std::move(label), std::move(value)});
  }

  void Score() {
    double credit = 0;
    int32_t credited = 0;
    int32_t penalised = 0;
    for (const QsoVerdict& verdict : log_.qsos) {
      credit += verdict.credit;
      if (verdict.credit > 0) ++credited;
      if (verdict.penalty > 0) ++penalised;
    }
    const double difference = credit - log_.penalty;
    const double kept = difference < 0 ? 0 : difference;
    Step("claimed", ScoreText(log_.submission.claimed_score));
    Step("credit of " + std::to_string(credited) + (credited == 1 ? " QSO" : " QSOs"),
         ExactText(credit));
    Step("penalties of " + std::to_string(penalised) + (penalised == 1 ? " QSO" : " QSOs") +
             " (factor " + PointsText(rules_.penalty_hundredths / 100.0) + ")",
         ExactText(log_.penalty == 0 ? 0 : -log_.penalty));
    Step(difference < 0 ? "credit less penalties, not below 0" : "credit less penalties",
         ExactText(kept));
    if (IsArcticStation(OwnPosition(log_, rulings_).latitude)) {
      Step("times 1.1 (beyond latitude 66)", ExactText(kept * 1.1));
    }
    Step("checked, to one decimal", ScoreText(log_.checked_score));
  }

  void Classes() {
    const size_t qsos = log_.submission.qsos.size();
    report_.classes = "QSOs by class (" + std::to_string(qsos) + (qsos == 1 ? " QSO)" : " QSOs)");
  }

  // The log and QSO that `ref` names, or null.
  const LogVerdict* LogAt(QsoRef ref) const {
    return ref.valid() && static_cast<size_t>(ref.log) < season_.logs.size()
               ? &season_.logs[static_cast<size_t>(ref.log)]
               : nullptr;
  }

  static int64_t HourOfDay(int64_t minute) { return ((minute / 60) % 24 + 24) % 24; }

  static std::string HourKey(const LoggedQso& qso) {
    std::string key = qso.call;
    key += '\0';
    key += static_cast<char>(HourOfDay(qso.minute));
    return key;
  }

  std::string DupeEvidence(size_t q) {
    const std::vector<LoggedQso>& qsos = log_.submission.qsos;
    if (first_in_hour_.empty()) {
      for (size_t i = 0; i < qsos.size(); ++i) first_in_hour_.emplace(HourKey(qsos[i]), i);
    }
    const LoggedQso& qso = qsos[q];
    const int64_t hour = HourOfDay(qso.minute);
    std::string text = "a second QSO with " + ShownText(qso.call) + " in the hour from " +
                       (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
    auto first = first_in_hour_.find(HourKey(qso));
    if (first != first_in_hour_.end() && first->second < q) {
      const LoggedQso& earlier = qsos[first->second];
      text += " (the first at line " + std::to_string(earlier.line) + ", " +
              UtcDateText(earlier.minute) + " " + Clock(earlier.minute) + ")";
    }
    return text;
  }

  std::string Evidence(size_t q) {
    const LoggedQso& qso = log_.submission.qsos[q];
    const QsoVerdict& verdict = log_.qsos[q];
    const LoggedQso* partner = QsoAt(season_, verdict.partner);
    const LogVerdict* partner_log = LogAt(verdict.partner);
    const std::string partner_call =
        partner_log != nullptr ? ShownText(partner_log->submission.call) : ShownText(qso.call);
    switch (verdict.value) {
      case QsoClass::kOutOfPeriod: {
        std::string text = "outside the contest period";
        if (rules_.period_from && rules_.period_to) {
          text += ", " + UtcDateText(*rules_.period_from) + " " + Clock(*rules_.period_from) +
                  " to " + UtcDateText(*rules_.period_to) + " " + Clock(*rules_.period_to);
        }
        if (verdict.corrected_minute != qso.minute) {
          text += " (corrected time " + UtcDateText(verdict.corrected_minute) + " " +
                  Clock(verdict.corrected_minute) + ")";
        }
        return text;
      }
      case QsoClass::kDupe:
        return DupeEvidence(q);
      case QsoClass::kSelf:
        return "you logged your own call";
      case QsoClass::kOk:
        return "";
      case QsoClass::kBustedExchange: {
        std::string text;
        if (partner != nullptr) text = partner_call + "'s log has you at " + Clock(partner->minute);
        auto add = [&text](const std::string& part) {
          if (!text.empty()) text += "; ";
          text += part;
        };
        if (verdict.right_serial) {
          add((partner != nullptr ? "it sent serial " : "the serial sent was ") +
              SerialText(*verdict.right_serial) + ", you logged " +
              SerialText(qso.received_serial));
        }
        if (verdict.right_position) {
          add((partner != nullptr ? "it is at "
                                  : "most logs that name " + partner_call + " have it at ") +
              PositionText(*verdict.right_position) + ", you logged " + PositionText(qso.received));
        }
        return text;
      }
      case QsoClass::kBustedCall: {
        std::string text = "you logged " + ShownText(qso.call) + "; ";
        if (partner != nullptr) {
          return text + partner_call + "'s log has you at " + Clock(partner->minute) + ", serial " +
                 SerialText(partner->sent_serial);
        }
        return text + "the station worked was " + ShownText(verdict.right_call);
      }
      case QsoClass::kWrongBand:
        if (partner != nullptr) {
          return partner_call + "'s log has you at " + Clock(partner->minute) + " on " +
                 BandText(partner->band);
        }
        return "the other station logged it on another band";
      case QsoClass::kNil:
        return ShownText(qso.call) + "'s log has no QSO with you between " +
               Clock(qso.minute - rules_.window) + " and " + Clock(qso.minute + rules_.window) +
               " on " + BandText(qso.band);
      case QsoClass::kUnique:
        return ShownText(qso.call) + " is in no other log and sent no log";
      case QsoClass::kUnverified:
        return UnverifiedEvidence(qso);
    }
    return "";
  }

  std::string UnverifiedEvidence(const LoggedQso& qso) {
    if (season_.judged_alone) {
      return "judged alone: no log names another log of the contest, so no QSO could be checked";
    }
    const int32_t other = index_.LogOf(qso.call);
    if (other >= 0) {
      const Submission& log = season_.logs[static_cast<size_t>(other)].submission;
      if (log.cut && !log.qsos.empty()) {
        return ShownText(qso.call) + "'s log is cut short and ends at " +
               UtcDateText(log.qsos.back().minute) + " " + Clock(log.qsos.back().minute);
      }
      return ShownText(qso.call) + "'s log could not confirm it";
    }
    const AbsentStation* absent = SeasonIndex::Absent(season_, qso.call);
    if (absent == nullptr) return ShownText(qso.call) + " sent no log";
    std::string text = ShownText(qso.call) + " sent no log; " +
                       std::to_string(absent->logs_naming) +
                       (absent->logs_naming == 1 ? " log names it" : " logs name it");
    if (absent->position) text += ", most at " + PositionText(*absent->position);
    return text;
  }

  std::string RulingText(const LoggedQso& qso, const QsoVerdict& verdict) {
    if (verdict.ruling.empty()) return "";
    auto line = index_.qso_ruling_lines.find(
        std::make_tuple(std::string_view(call()), qso.minute, std::string_view(qso.call)));
    const std::string place = line != index_.qso_ruling_lines.end()
                                  ? " (" + RulingPlace(rulings_, line->second) + ")"
                                  : std::string();
    if (verdict.ruling == "accept") return "accepted by the committee" + place;
    return "rejected by the committee" + place + ": " + ShownText(verdict.ruling_reason) +
           "; no credit and no penalty";
  }

  void NotOk() {
    for (size_t q = 0; q < log_.qsos.size() && q < log_.submission.qsos.size(); ++q) {
      const QsoVerdict& verdict = log_.qsos[q];
      if (verdict.value == QsoClass::kOk && verdict.ruling.empty()) continue;
      report_.not_ok.push_back({q, Evidence(q), RulingText(log_.submission.qsos[q], verdict)});
    }
  }

  void CopiedWrong() {
    struct Entry {
      int32_t own_line;
      QsoRef other;
      LogCheck::CopiedEntry text;
    };
    std::vector<Entry> entries;
    const size_t self = self_;
    static const std::vector<QsoRef> kNone;
    const std::vector<QsoRef>& copied =
        self < index_.copied_wrong.size() ? index_.copied_wrong[self] : kNone;
    for (const QsoRef& ref : copied) {
      const LoggedQso* theirs = QsoAt(season_, ref);
      const LogVerdict* their_log = LogAt(ref);
      if (theirs == nullptr) continue;
      const QsoVerdict& verdict = their_log->qsos[static_cast<size_t>(ref.qso)];
      const LoggedQso* mine =
          verdict.partner.valid() && static_cast<size_t>(verdict.partner.log) == self
              ? QsoAt(season_, verdict.partner)
              : nullptr;
      const std::string other = ShownText(their_log->submission.call);
      std::string what;
      if (verdict.value == QsoClass::kBustedCall) {
        what = other + " logged you as " + ShownText(theirs->call);
      } else {
        if (verdict.right_serial) {
          what = other + " logged serial " + SerialText(theirs->received_serial) +
                 " from you, you sent " + SerialText(*verdict.right_serial);
        }
        if (verdict.right_position) {
          if (!what.empty()) what += "; ";
          what += other + " logged position " + PositionText(theirs->received) +
                  " from you, you are at " + PositionText(*verdict.right_position);
        }
      }
      std::string where = "its line " + std::to_string(theirs->line) + " at " +
                          UtcDateText(theirs->minute) + " " + Clock(theirs->minute);
      Entry entry;
      entry.own_line = mine != nullptr ? mine->line : INT32_MAX;
      entry.other = ref;
      entry.text.place =
          mine != nullptr ? QsoPlace(*mine) : "no QSO of yours matched, " + BandText(theirs->band);
      entry.text.what = std::move(what);
      entry.text.where = std::move(where);
      entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.own_line, a.other.log, a.other.qso) <
             std::tie(b.own_line, b.other.log, b.other.qso);
    });
    for (Entry& entry : entries) report_.copied_wrong.push_back(std::move(entry.text));
  }

  const JudgedSeason& season_;
  const SeasonIndex& index_;
  const size_t self_;
  const LogVerdict& log_;
  const JudgeRules& rules_;
  const Rulings& rulings_;
  LogCheck report_;
  // The first QSO of each call in each hour of the day, once a dupe needs it: call, a NUL,
  // the hour's byte -> the QSO's index.
  std::unordered_map<std::string, size_t> first_in_hour_;
};

}  // namespace

std::vector<std::string> LcrFileNames(const JudgedSeason& season) {
  std::vector<size_t> order(season.logs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::tie(season.logs[a].submission.call, season.logs[a].submission.file) <
           std::tie(season.logs[b].submission.call, season.logs[b].submission.file);
  });
  std::vector<std::string> names(season.logs.size());
  std::set<std::string> taken;
  for (size_t i : order) {
    std::string stem;
    for (char c : season.logs[i].submission.call) {
      const bool plain =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      stem += plain ? c : '-';
      if (stem.size() == kLongestName) break;
    }
    if (stem.empty()) stem = "-";
    if (std::find(kDeviceNames.begin(), kDeviceNames.end(), UpperCased(stem)) !=
        kDeviceNames.end()) {
      stem += '-';
    }
    std::string name = stem + ".txt";
    // Names are compared upper-cased: a file system may not tell case apart.
    for (int32_t n = 2; taken.count(UpperCased(name)) > 0; ++n) {
      name = stem + "~" + std::to_string(n) + ".txt";
    }
    taken.insert(UpperCased(name));
    names[i] = name;
  }
  return names;
}

std::string BandText(int16_t band) {
  return std::to_string(band) + " m";
}

LogCheck DescribeLogCheck(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                          const JudgeRules& rules, const Rulings& rulings) {
  return ReportDescriber(season, index, log, rules, rulings).Describe();
}

bool WriteLogCheckingReport(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                            const JudgeRules& rules, const Rulings& rulings, TextOutput& out) {
  const LogCheck report = DescribeLogCheck(season, index, log, rules, rulings);
  const LogVerdict& judged = season.logs[log];
  auto line = [&out](const std::string& text) {
    out.Append(text);
    out.Append("\n");
  };
  line(report.title);
  for (const LogCheck::Fact& fact : report.facts) line(fact.label + ": " + fact.value);
  if (!report.notes.empty()) {
    line("");
    line(kLcrNotesHeading);
    for (const std::string& note : report.notes) line("  " + note);
  }
  line("");
  line(kLcrScoreHeading);
  for (const LogCheck::Fact& step : report.score) line(ScoreLine(step.label, step.value));
  line("");
  line(report.classes);
  for (const QsoClassRow& row : kQsoClasses) {
    std::string text = "  " + std::string(row.name);
    text.resize(20, ' ');
    char count[24];
    std::snprintf(count, sizeof count, "%7d", judged.class_counts[static_cast<size_t>(row.value)]);
    line(text + count);
  }
  line("");
  line(kLcrNotOkHeading);
  for (const LogCheck::QsoEntry& entry : report.not_ok) {
    const LoggedQso& qso = judged.submission.qsos[entry.qso];
    const QsoVerdict& verdict = judged.qsos[entry.qso];
    std::string head = "  " + QsoPlace(qso) + ", " + ShownText(qso.call) + ": " +
                       std::string(ClassRow(verdict.value).name);
    if (verdict.credit > 0 && verdict.value != QsoClass::kOk) {
      head += ", credit " + PointsText(verdict.credit);
    }
    if (verdict.penalty > 0) head += ", penalty " + PointsText(verdict.penalty);
    line(head);
    if (!entry.evidence.empty()) line("    " + entry.evidence);
    if (!entry.ruling.empty()) line("    " + entry.ruling);
  }
  if (report.not_ok.empty()) line("  (none)");
  line("");
  line(kLcrCopiedWrongHeading);
  for (const LogCheck::CopiedEntry& entry : report.copied_wrong) {
    line("  " + entry.place + ": " + entry.what + " (" + entry.where + ")");
  }
  if (report.copied_wrong.empty()) line("  (none)");
  return out.Append("");
}

}  // namespace zelk

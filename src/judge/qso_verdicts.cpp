#include "judge/qso_verdicts.h"

#include <string>

#include "contest/rules.h"
#include "judge/checked_score.h"
#include "scoring/qso_points.h"

namespace zelk {

QsoRulingIndex::QsoRulingIndex(const Rulings& rulings) {
  for (const QsoRuling& ruling : rulings.qsos) {
    rulings_[ruling.call].emplace(
        std::pair<int64_t, std::string_view>(ruling.minute, ruling.called), &ruling);
  }
}

const QsoRuling* QsoRulingIndex::Find(std::string_view call, const LoggedQso& qso) const {
  auto log = rulings_.find(call);
  if (log == rulings_.end()) return nullptr;
  auto it = log->second.find({qso.minute, qso.call});
  return it == log->second.end() ? nullptr : it->second;
}

namespace {

QsoClass ClassOfAlone(AloneClass alone) {
  switch (alone) {
    case AloneClass::kOutOfPeriod:
      return QsoClass::kOutOfPeriod;
    case AloneClass::kDupe:
      return QsoClass::kDupe;
    default:
      return QsoClass::kSelf;
  }
}

// Judges one QSO's exchange against what the station worked sent: `serial` on the matched
// line (none when there is no such line) and `positions` (declared or ruled) it may hold.
// Sets the class, ok or busted-exchange, and the right values that were missed.
void JudgeExchange(const LoggedQso& qso, std::optional<int32_t> serial,
                   std::optional<Position> declared, std::optional<Position> judged,
                   QsoClass received_right, QsoVerdict& verdict) {
  const bool serial_right = !serial || qso.received_serial == *serial;
  const bool position_right =
      (!declared && !judged) || qso.received == declared || qso.received == judged;
  if (serial_right && position_right) {
    verdict.value = received_right;
    return;
  }
  verdict.value = QsoClass::kBustedExchange;
  if (!serial_right) verdict.right_serial = serial;
  if (!position_right) verdict.right_position = judged ? judged : declared;
}

}  // namespace

void JudgeLog(const VerdictContext& context, int32_t log, LogVerdict& verdict) {
  const SeasonQsos& season = *context.season;
  const StationPositions& positions = *context.positions;
  const Rulings& rulings = *context.rulings;
  const Submission& submission = (*season.logs)[log];
  const std::string& own_call = submission.call;
  const Position own = positions.judged[log].value_or(submission.position);
  auto special = [&](std::string_view call) {
    return call == kSpecialCall || rulings.special.count(std::string(call)) > 0;
  };

  verdict.status = rulings.exclude.count(own_call) > 0 ? LogStatus::kExcluded
                   : rulings.checklog.count(own_call) > 0 || submission.category == "CHECKLOG"
                       ? LogStatus::kChecklog
                       : LogStatus::kRanked;
  verdict.clock_offset = context.offsets[log];
  verdict.offset_ruled = rulings.offset.count(own_call) > 0;
  verdict.position_flag.reset();
  if (positions.majority[log] && !(*positions.majority[log] == submission.position) &&
      rulings.position.count(own_call) == 0) {
    verdict.position_flag = positions.majority[log];
  }

  ScoreSums sums;
  verdict.qsos.assign(submission.qsos.size(), QsoVerdict{});
  verdict.class_counts.fill(0);
  verdict.credited = 0;
  verdict.band_changes = 0;
  for (size_t i = 0; i < submission.qsos.size(); ++i) {
    const int32_t q = season.first[log] + static_cast<int32_t>(i);
    const LoggedQso& qso = submission.qsos[i];
    QsoVerdict& v = verdict.qsos[i];
    v.corrected_minute = season.minute[q];
    const int32_t match = season.match[q];
    if (match >= 0) v.partner = {season.log_of[match], match - season.first[season.log_of[match]]};
    if (season.link[q] == MatchLink::kBustedCall) v.right_call = season.call_of_log(v.partner.log);

    // The station worked, as the judge sees it: the right call's log for a busted call, else
    // the station that the call logged names.
    const int32_t station = !v.right_call.empty()  ? v.partner.log
                            : season.named[q] >= 0 ? season.named[q]
                                                   : positions.station_of[q];
    std::optional<Position> judged;
    if (station >= 0) judged = positions.judged[station];
    v.judged_position = judged.value_or(qso.received);

    if (season.alone[q] != AloneClass::kNone) {
      v.value = ClassOfAlone(season.alone[q]);
    } else {
      switch (season.link[q]) {
        case MatchLink::kPaired:
        case MatchLink::kCallBustedByPartner:
          JudgeExchange(qso, season.qso(match).sent_serial, (*season.logs)[v.partner.log].position,
                        judged, QsoClass::kOk, v);
          break;
        case MatchLink::kBustedCall:
          v.value = QsoClass::kBustedCall;
          break;
        case MatchLink::kWrongBand:
          v.value = QsoClass::kWrongBand;
          break;
        case MatchLink::kNone:
          if (season.named[q] >= 0) {
            // A cut log's partners' QSOs after its last one cannot be checked.
            const int32_t named = season.named[q];
            const bool after_cut =
                context.cut[named] &&
                (context.latest[named] == INT64_MIN ||
                 v.corrected_minute > context.latest[named] + context.rules->window);
            if (after_cut) {
              JudgeExchange(qso, std::nullopt, (*season.logs)[named].position, judged,
                            QsoClass::kUnverified, v);
            } else {
              v.value = QsoClass::kNil;
            }
          } else {
            const bool named_elsewhere = positions.logs_naming[station] > 1;
            JudgeExchange(
                qso, std::nullopt, std::nullopt, judged,
                named_elsewhere || context.judged_alone ? QsoClass::kUnverified : QsoClass::kUnique,
                v);
          }
          break;
      }
    }

    const QsoRuling* ruling = context.qso_rulings->Find(own_call, qso);
    if (ruling != nullptr && ruling->accept) {
      v.value = QsoClass::kOk;
      v.right_serial.reset();
      v.right_position.reset();
      v.ruling = "accept";
    } else if (ruling != nullptr) {
      v.ruling = "reject";
      v.ruling_reason = ruling->reason;
    }

    const QsoClassRow& row = ClassRow(v.value);
    const bool rejected = ruling != nullptr && !ruling->accept;
    if (row.credit && !rejected) {
      const std::string_view worked = v.right_call.empty() ? qso.call : v.right_call;
      const int64_t value = QsoValueHundredths(own, v.judged_position, special(worked));
      v.credit = static_cast<double>(value) / 100;
      sums.credit_hundredths += value;
      ++verdict.credited;
    }
    if (row.penalty && ruling == nullptr) {
      const int64_t penalty =
          PenaltyTenThousandths(QsoValueHundredths(own, qso.received, special(qso.call)),
                                context.rules->penalty_hundredths);
      v.penalty = static_cast<double>(penalty) / 10000;
      sums.penalty_ten_thousandths += penalty;
    }
    ++verdict.class_counts[static_cast<size_t>(v.value)];
    if (i > 0 && qso.band != submission.qsos[i - 1].band) ++verdict.band_changes;
  }
  verdict.penalty = static_cast<double>(sums.penalty_ten_thousandths) / 10000;
  verdict.checked_score =
      static_cast<double>(CheckedScoreTenths(sums, IsArcticStation(own.latitude))) / 10;
}

}  // namespace zelk

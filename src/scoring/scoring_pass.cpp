#include "scoring/scoring_pass.h"

#include <cmath>
#include <string_view>

#include "contest/rules.h"
#include "tables/qso_table.h"

namespace zelk {

namespace {

// Counts one change from `from` to `to` in `jumps`.
void CountBandChange(Engine& engine, const WorkTable& jumps, double from, double to) {
  namespace f = jumps_field;
  engine.PXFldSetNum(jumps.record, f::kFrom, from);
  engine.PXFldSetNum(jumps.record, f::kTo, to);
  engine.PXFldSetNum(jumps.record, f::kQSOnumb, 1);
  if (engine.PXRecStore(jumps.table, jumps.record) != kPxKeyViolation) return;
  engine.PXFldSetNum(jumps.record, f::kFrom, from);
  engine.PXFldSetNum(jumps.record, f::kTo, to);
  engine.PXKeyFind(jumps.table, jumps.record, 2, 0);
  engine.PXRecFetch(jumps.table, jumps.record);
  double count = 0;
  engine.PXFldGetNum(jumps.record, f::kQSOnumb, &count);
  engine.PXFldSetNum(jumps.record, f::kQSOnumb, count + 1);
  engine.PXRecRewrite(jumps.table, jumps.record);
}

}  // namespace

void RunScoringPass(Engine& engine, WorkTables& tables, const RunSettings& settings,
                    DateTimeState& date_time, BandTotals& totals, ScoringObserver* observer) {
  totals = BandTotals{};
  const WorkTable& database = tables.database;
  int band = 0;  // kept from the record before when a frequency lies in no range
  double previous_freq = 0;

  ForEachQso(engine, database, [&](QsoRecord& qso) {
    if (qso.Nr == 1) previous_freq = qso.Freq;
    for (int b = 1; b <= kBandCount; ++b) {
      const ContestBand& range = kContestBands[b - 1];
      if (qso.Freq > range.scoring_low && qso.Freq < range.scoring_high) band = b;
    }

    bool rejected = false;
    double hour = -1;
    if (std::fabs(qso.ur2) > kLatitudeLimit || std::fabs(qso.ur3) > kLongitudeLimit) {
      qso.remark = kRemarkBadCoordinates;
      rejected = true;
    } else {
      SplitTimeValue(qso.Time, date_time);
      hour = date_time.clock.hours;
      const WorkTable& doubles = tables.doubles;
      engine.PXFldSetText(doubles.record, doubles_field::kCall, qso.Call.c_str());
      engine.PXFldSetNum(doubles.record, doubles_field::kTour, date_time.clock.hours);
      if (engine.PXRecStore(doubles.table, doubles.record) != kPxSuccess) {
        qso.remark = kRemarkDuplicate;
        rejected = true;
      }
    }

    float point = 0;
    if (!rejected) {
      totals[BandTotals::kValidQsos][band] += 1;
      totals[BandTotals::kQsoPoints][band] += kBasePoints;
      point = static_cast<float>(std::fabs(settings.own_latitude - qso.ur2) +
                                 std::fabs(settings.own_longitude - qso.ur3));
      totals[BandTotals::kCoordDiff][band] += point;
      if (std::fabs(qso.ur2) > kArcticLatitude) {
        point = point + kArcticBonus;
        totals[BandTotals::kArcticCircle][band] += kArcticBonus;
      }
      if (qso.Call == kSpecialCall) {
        point = point + kZelkBonus;
        totals[BandTotals::kQsoWithZelk][band] += kZelkBonus;
      }
    }
    qso.point = point;
    RewriteScore(engine, database, qso);
    if (observer != nullptr) observer->QsoScored(qso, band, hour);

    if (previous_freq != qso.Freq) {
      CountBandChange(engine, tables.jumps, previous_freq, qso.Freq);
      if (observer != nullptr) observer->BandChange(qso, previous_freq);
    }
    previous_freq = qso.Freq;
  });
}

}  // namespace zelk

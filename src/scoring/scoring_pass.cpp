#include "scoring/scoring_pass.h"

#include <cmath>
#include <string_view>

#include "contest/rules.h"

namespace zelk {

namespace {

constexpr double kDuplicate = 1, kBadCoordinates = 2;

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
                    DateTimeState& date_time, BandTotals& totals) {
  namespace f = database_field;
  totals = BandTotals{};
  const WorkTable& database = tables.database;
  const RecordHandle r = database.record;
  int band = 0;  // kept from the record before when a frequency lies in no range
  double previous_freq = 0;

  engine.PXTblToFirst(database.table);
  int status = engine.PXRecFetch(database.table, r);
  while (status == 0) {
    double nr = 0, time = 0, freq = 0, ur2 = 0, ur3 = 0, remark = 0;
    engine.PXFldGetNum(r, f::kNr, &nr);
    engine.PXFldGetNum(r, f::kTime, &time);
    engine.PXFldGetNum(r, f::kFreq, &freq);
    if (nr == 1) previous_freq = freq;
    for (int b = 1; b <= kBandCount; ++b) {
      const ContestBand& range = kContestBands[b - 1];
      if (freq > range.scoring_low && freq < range.scoring_high) band = b;
    }
    char call[kTextBufferSize] = "";
    engine.PXFldGetText(r, f::kCall, kTextBufferSize, call);
    engine.PXFldGetNum(r, f::kUr2, &ur2);
    engine.PXFldGetNum(r, f::kUr3, &ur3);
    engine.PXFldGetNum(r, f::kRemark, &remark);

    bool rejected = false;
    if (std::fabs(ur2) > kLatitudeLimit || std::fabs(ur3) > kLongitudeLimit) {
      remark = kBadCoordinates;
      rejected = true;
    } else {
      SplitTimeValue(time, date_time);
      const WorkTable& doubles = tables.doubles;
      engine.PXFldSetText(doubles.record, doubles_field::kCall, call);
      engine.PXFldSetNum(doubles.record, doubles_field::kTour, date_time.clock.hours);
      if (engine.PXRecStore(doubles.table, doubles.record) != kPxSuccess) {
        remark = kDuplicate;
        rejected = true;
      }
    }

    float point = 0;
    if (!rejected) {
      totals[BandTotals::kValidQsos][band] += 1;
      totals[BandTotals::kQsoPoints][band] += kBasePoints;
      point = static_cast<float>(std::fabs(settings.own_latitude - ur2) +
                                 std::fabs(settings.own_longitude - ur3));
      totals[BandTotals::kCoordDiff][band] += point;
      if (std::fabs(ur2) > kArcticLatitude) {
        point = point + kArcticBonus;
        totals[BandTotals::kArcticCircle][band] += kArcticBonus;
      }
      if (std::string_view(call) == kSpecialCall) {
        point = point + kZelkBonus;
        totals[BandTotals::kQsoWithZelk][band] += kZelkBonus;
      }
    }
    engine.PXFldSetNum(r, f::kPoint, point);
    engine.PXFldSetNum(r, f::kRemark, remark);
    engine.PXRecRewrite(database.table, r);

    if (previous_freq != freq) CountBandChange(engine, tables.jumps, previous_freq, freq);
    previous_freq = freq;
    status = engine.PXTblToNext(database.table) + engine.PXRecFetch(database.table, r);
  }
}

}  // namespace zelk

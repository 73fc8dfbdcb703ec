#include "scoring/scoring_pass.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "contest/rules.h"
#include "input/time_split_cache.h"
#include "scoring/qso_points.h"
#include "tables/qso_table.h"

namespace zelk {

namespace {

// Adds one to the count of the pair in `jumps`, which the buffer holds; false when there is none.
bool CountAgain(Engine& engine, const WorkTable& jumps) {
  if (engine.PXKeyFind(jumps.table, jumps.record, 2, 0) != kPxSuccess ||
      engine.PXRecFetch(jumps.table, jumps.record) != kPxSuccess) {
    return false;
  }
  double count = 0;
  engine.PXFldGetNum(jumps.record, jumps_field::kQSOnumb, &count);
  engine.PXFldSetNum(jumps.record, jumps_field::kQSOnumb, count + 1);
  engine.PXRecRewrite(jumps.table, jumps.record);
  return true;
}

// Counts band changes in `jumps`. A pair seen before is counted again, a new one is stored with
// a count of 1; whether a change looks for its pair first or tries to store it first follows
// what the change before found, as a log tends to go on as it went (the same few frequencies
// again and again, or a new one each time), so that most changes take one search.
class BandChangeCounter {
 public:
  BandChangeCounter(Engine& engine, const WorkTable& jumps) : engine_(engine), jumps_(jumps) {}

  void Count(double from, double to) {
    namespace f = jumps_field;
    engine_.PXFldSetNum(jumps_.record, f::kFrom, from);
    engine_.PXFldSetNum(jumps_.record, f::kTo, to);
    if (seen_before_ && CountAgain(engine_, jumps_)) return;
    engine_.PXFldSetNum(jumps_.record, f::kQSOnumb, 1);
    const bool taken = engine_.PXRecStore(jumps_.table, jumps_.record) == kPxKeyViolation;
    if (taken) CountAgain(engine_, jumps_);  // a failed store leaves the buffer
    seen_before_ = taken;
  }

 private:
  Engine& engine_;
  const WorkTable& jumps_;
  bool seen_before_ = false;
};

// The `doubles` key of the QSO some places ahead in the walk is asked for early, so that the
// loads of the index that its store will make overlap with the work on the QSOs before it. At
// 10,000,000 QSOs the index far outgrows the processor's caches, and a load of it can take as
// long as the work on several QSOs: 16 places ahead take about 5 % less time there than 8.
constexpr int kLookAhead = 16;

// The clock hour of a time value as SplitTimeValue finds it, for the hint only: a wrong hour
// costs time, never a result. The hour that `days` remembers when the time lies in it, as most
// times ahead do; other times from 0 up in whole seconds, so that no division waits on another.
double HintHour(double time_value, const TimeSplitCache& days) {
  if (uint32_t second = 0; days.InHour(time_value, &second)) return days.hours();
  if (!(time_value >= 0 && time_value < 0x1p62)) return -1;  // no time of a log: no hint
  return TimeSplitCache::HourOf(static_cast<uint64_t>(time_value));
}

// Looks ahead in the walk of `database` and tells `doubles` which key it will be asked for.
class DoublesHint {
 public:
  DoublesHint(Engine& engine, const WorkTables& tables) : engine_(engine), tables_(tables) {
    // Without a buffer of its own the pass runs the same, only without hints.
    ready_ = engine.PXBufAttach(tables.doubles.table, &key_) == kPxSuccess &&
             engine.PXBufAccess(key_, &key_fields_) == kPxSuccess;
  }
  ~DoublesHint() {
    if (key_ != 0) engine_.PXBufDetach(key_);
  }
  DoublesHint(const DoublesHint&) = delete;
  DoublesHint& operator=(const DoublesHint&) = delete;

  // Call with `cursor` on a record; `days` is the cache of the pass's splits.
  void Give(const TableCursor& cursor, const TimeSplitCache& days) {
    TableCursor ahead;
    if (!ready_ || !cursor.Ahead(kLookAhead, &ahead)) return;
    key_fields_.SetTextFrom(doubles_field::kCall, ahead, database_field::kCall);
    key_fields_.SetNum(doubles_field::kTour, HintHour(ahead.GetNum(database_field::kTime), days));
    engine_.PXKeyPrefetch(tables_.doubles.table, key_);
  }

 private:
  Engine& engine_;
  const WorkTables& tables_;
  RecordHandle key_ = 0;
  FieldAccess key_fields_;
  bool ready_ = false;
};

}  // namespace

void RunScoringPass(Engine& engine, WorkTables& tables, const RunSettings& settings,
                    DateTimeState& date_time, BandTotals& totals, ScoringObserver* observer) {
  totals = BandTotals{};
  const WorkTable& database = tables.database;
  const WorkTable& doubles = tables.doubles;
  FieldAccess doubles_fields;
  if (engine.PXBufAccess(doubles.record, &doubles_fields) != kPxSuccess) return;
  // `doubles` gets at most one record per QSO.
  int32_t qsos = 0;
  if (engine.PXTblNRecs(database.table, &qsos) == kPxSuccess) {
    engine.PXTblReserve(doubles.table, qsos);
  }
  DoublesHint hint(engine, tables);
  BandChangeCounter band_changes(engine, tables.jumps);
  int band = 0;  // kept from the record before when a frequency lies in no range
  // The frequency that `band` was last looked up for: the same frequency again, as most QSOs
  // have the one before's, gives the same band. A NaN matches none.
  double band_freq = std::numeric_limits<double>::quiet_NaN();
  double previous_freq = 0;
  QsoRecord qso;
  TimeSplitCache days;

  ForEachRecord(engine, database, [&](TableCursor& cursor) {
    // The pass itself reads the key, the position and the score; the serials and the call are
    // read into the QSO only for an observer.
    if (observer != nullptr) {
      LoadQsoNumbers(cursor, qso);
      qso.Call.assign(cursor.GetText(database_field::kCall));
    } else {
      LoadQsoKeyPositionAndScore(cursor, qso);
    }
    hint.Give(cursor, days);
    if (qso.Nr == 1) previous_freq = qso.Freq;
    if (qso.Freq != band_freq) {
      for (int b = 1; b <= kBandCount; ++b) {
        const ContestBand& range = kContestBands[b - 1];
        if (qso.Freq > range.scoring_low && qso.Freq < range.scoring_high) band = b;
      }
      band_freq = qso.Freq;
    }

    bool rejected = false;
    double hour = -1;
    if (std::fabs(qso.ur2) > kLatitudeLimit || std::fabs(qso.ur3) > kLongitudeLimit) {
      qso.remark = kRemarkBadCoordinates;
      rejected = true;
    } else {
      SplitTimeValue(qso.Time, date_time, days);
      hour = date_time.clock.hours;
      doubles_fields.SetTextFrom(doubles_field::kCall, cursor, database_field::kCall);
      doubles_fields.SetNum(doubles_field::kTour, date_time.clock.hours);
      if (engine.PXRecStore(doubles.table, doubles.record) != kPxSuccess) {
        qso.remark = kRemarkDuplicate;
        rejected = true;
      }
    }

    float point = 0;
    if (!rejected) {
      // Compared without a branch on the call's length, which the data decides.
      const QsoPointParts parts =
          ScoreQsoPoints(settings.own_latitude, settings.own_longitude, qso.ur2, qso.ur3,
                         cursor.TextIs(database_field::kCall, kSpecialCall));
      totals[BandTotals::kValidQsos][band] += 1;
      totals[BandTotals::kQsoPoints][band] += kBasePoints;
      totals[BandTotals::kCoordDiff][band] += parts.coordinate_difference;
      if (parts.arctic) totals[BandTotals::kArcticCircle][band] += kArcticBonus;
      if (parts.special) totals[BandTotals::kQsoWithZelk][band] += kZelkBonus;
      point = parts.value();
    }
    qso.point = point;
    RewriteScore(cursor, qso);
    if (observer != nullptr) observer->QsoScored(qso, band, hour);

    if (previous_freq != qso.Freq) {
      band_changes.Count(previous_freq, qso.Freq);
      if (observer != nullptr) observer->BandChange(qso, previous_freq);
    }
    previous_freq = qso.Freq;
  });
}

}  // namespace zelk

#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "input/date_time.h"
#include "input/time_split_cache.h"
#include "platform/count_up.h"
#include "tables/qso_table.h"

namespace zelk {

// The values that one line of the QSO listing shows, worked out from a QSO and the QSOs before
// it. zelk's listing writes them; zelk-cabrillo writes its QSO: lines from them.
struct ListingRow {
  DateFields date;  // of the QSO's time, as a split gives them (0, 0, 0 outside the calendar)
  // The clock's hours and minutes: the integer copies that a split gives.
  int16_t hours = 0;
  int16_t minutes = 0;
  double freq = 0;  // MHz
  std::string_view call;
  double sent_serial = 0;
  double received_serial = 0;
  double latitude = 0;   // of the partner, north positive
  double longitude = 0;  // east positive
  double points = 0;
  // The remark (kRemarkDuplicate and kRemarkBadCoordinates have a text, any other value none),
  // or, when `band_changed`, in its place the number of the band change that the QSO makes.
  double remark = 0;
  bool band_changed = false;
  int32_t band_change = 0;
};

// Works out the rows of the QSOs of one listing, given in key order. A QSO whose frequency
// differs from that of the QSO before (a QSO with Nr 1 starts afresh, as if it had one before
// on its own frequency) makes a band change: it counts `band_changes` up, which stops at its
// largest value, and shows that number. The times are split with a cache of their own; the
// split of the last one is handed on by Finish.
class ListingRowMaker {
 public:
  explicit ListingRowMaker(int32_t& band_changes) : band_changes_(band_changes) {}
  ListingRowMaker(const ListingRowMaker&) = delete;
  ListingRowMaker& operator=(const ListingRowMaker&) = delete;

  // The row of the QSO with the numbers of `qso` and the call `call`, which the row views.
  [[gnu::always_inline]] ListingRow Make(const QsoRecord& qso, std::string_view call) {
    ListingRow row;
    row.freq = qso.Freq;
    row.call = call;
    row.sent_serial = qso.my1;
    row.received_serial = qso.ur1;
    row.latitude = qso.ur2;
    row.longitude = qso.ur3;
    row.points = qso.point;
    row.remark = qso.remark;
    AddTimeAndChange(qso.Nr, qso.Time, row);
    return row;
  }
  // The row of `qso`, viewing qso.Call.
  ListingRow Make(const QsoRecord& qso) { return Make(qso, qso.Call.view()); }
  // The row of the `database` record that `record` reads (an access to a record buffer, a walk
  // or a view of a record), viewing the record's call where the table keeps it.
  template <typename Fields>
  [[gnu::always_inline]] ListingRow Make(const Fields& record) {
    // Every number read before the row is used: a character that a writer stores may be any
    // byte of the record to the compiler, which would then read the record again.
    QsoRecord numbers;
    LoadQsoNumbers(record, numbers);
    return Make(numbers, record.GetText(database_field::kCall));
  }

  // Leaves `date_time` as splitting the time of every QSO given to Make would have left it:
  // as the split of the last one; unchanged when none was given.
  void Finish(DateTimeState& date_time);

 private:
  // Sets the date, the clock and the band change of `row`, the row of the QSO numbered `nr`
  // at `time` (its frequency set).
  void AddTimeAndChange(double nr, double time, ListingRow& row) {
    // Consecutive QSOs mostly share their time, and else mostly their day.
    if (const auto bits = std::bit_cast<uint64_t>(time); bits != time_bits_) {
      time_bits_ = bits;
      if (uint32_t second = 0; days_.InDay(time, &second)) {
        ClockFields clock;
        TimeSplitCache::SetClock(second, clock);
        date_ = days_.date();
        hours_ = clock.hours_int;
        minutes_ = clock.minutes_int;
      } else {
        SplitOutsideDay(time);
      }
    }
    made_ = true;
    row.date = date_;
    row.hours = hours_;
    row.minutes = minutes_;
    if (nr == 1) previous_freq_ = row.freq;
    if (row.freq != previous_freq_) {
      CountUp(band_changes_);
      row.band_changed = true;
      row.band_change = band_changes_;
      previous_freq_ = row.freq;
    }
  }

  // Out of the walk's loop: most times lie on the day of the time before.
  [[gnu::noinline]] void SplitOutsideDay(double time);

  int32_t& band_changes_;
  double previous_freq_ = 0;
  TimeSplitCache days_;
  // The last time given, as bits, and its date and clock; at first those of a time of +0.
  uint64_t time_bits_ = 0;
  DateFields date_;
  int16_t hours_ = 0;
  int16_t minutes_ = 0;
  bool made_ = false;  // a row was made
};

}  // namespace zelk

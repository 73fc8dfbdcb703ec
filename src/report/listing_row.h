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
    SetTime(qso.Time);
    const bool band_changed = ChangesBand(qso.Nr, qso.Freq);
    // Every member given: a row made in one piece, with nothing set twice.
    return {.date = date_,
            .hours = hours_,
            .minutes = minutes_,
            .freq = qso.Freq,
            .call = call,
            .sent_serial = qso.my1,
            .received_serial = qso.ur1,
            .latitude = qso.ur2,
            .longitude = qso.ur3,
            .points = qso.point,
            .remark = qso.remark,
            .band_changed = band_changed,
            .band_change = band_changed ? band_changes_ : 0};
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
  // Makes the date and the clock those of `time`.
  void SetTime(double time) {
    made_ = true;
    // Consecutive QSOs mostly share their time, and else mostly their day.
    const auto bits = std::bit_cast<uint64_t>(time);
    if (bits == time_bits_) return;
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

  // True when the QSO numbered `nr` on `freq` makes a band change, which is then counted.
  bool ChangesBand(double nr, double freq) {
    if (nr == 1) previous_freq_ = freq;
    if (freq == previous_freq_) return false;
    CountUp(band_changes_);
    previous_freq_ = freq;
    return true;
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

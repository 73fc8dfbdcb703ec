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
  // or, when the QSO makes a band change (`band_changed`), in its place the count of band
  // changes up to it, its own included (`band_change`, also kept by the rows without one).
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

  // The row of `qso`, viewing qso.Call.
  ListingRow Make(const QsoRecord& qso) {
    const double key[] = {qso.Nr, qso.Time, qso.Freq};
    const double rest[] = {qso.my1, qso.ur1, qso.ur2, qso.ur3, qso.point, qso.remark};
    return Make(key, rest, qso.Call.view());
  }
  // The row of the `database` record that `record` reads (an access to a record buffer, or a
  // cursor), viewing the record's call where the table keeps it.
  template <typename Fields>
  [[gnu::always_inline]] ListingRow Make(const Fields& record) {
    namespace f = database_field;
    // Every number read before the row is used: a character that a writer stores may be any
    // byte of the record to the compiler, which would then read the record again. The numbers
    // before the call and those after it, each a run of fields.
    double key[3], rest[6];
    record.GetNums(f::kNr, key);
    record.GetNums(f::kMy1, rest);
    return Make(key, rest, record.GetText(f::kCall));
  }

  // Leaves `date_time` as splitting the time of every QSO given to Make would have left it:
  // as the split of the last one; unchanged when none was given.
  void Finish(DateTimeState& date_time);

 private:
  // The row of a QSO with the key's numbers (Nr, Time, Freq), the numbers after the call (the
  // serials, latitude, longitude, points and remark) and the call.
  [[gnu::always_inline]] ListingRow Make(const double (&key)[3], const double (&rest)[6],
                                         std::string_view call) {
    SetTime(key[1]);
    const bool band_changed = ChangesBand(key[0], key[2]);
    // Every member given: a row made in one piece, with nothing set twice.
    return {.date = date_,
            .hours = hours_,
            .minutes = minutes_,
            .freq = key[2],
            .call = call,
            .sent_serial = rest[0],
            .received_serial = rest[1],
            .latitude = rest[2],
            .longitude = rest[3],
            .points = rest[4],
            .remark = rest[5],
            .band_changed = band_changed,
            .band_change = band_changes_};
  }

  // Makes the date and the clock those of `time`.
  void SetTime(double time) {
    made_ = true;
    // Consecutive QSOs mostly share their time, and else mostly their hour.
    const auto bits = std::bit_cast<uint64_t>(time);
    if (bits == time_bits_) return;
    time_bits_ = bits;
    if (uint32_t second = 0; days_.InHour(time, &second)) {
      // The date and the hours stay those of the split that entered the remembered hour (the
      // last one outside it): only the minutes change.
      ClockFields clock;
      days_.SetClockInHour(second, clock);
      minutes_ = clock.minutes_int;
    } else {
      SplitOutsideHour(time);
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

  // Out of the walk's loop: most times lie in the hour of the time before.
  [[gnu::noinline]] void SplitOutsideHour(double time);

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

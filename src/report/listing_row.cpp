#include "report/listing_row.h"

namespace zelk {

void ListingRowMaker::Finish(DateTimeState& date_time) {
  if (made_) SplitTimeValue(std::bit_cast<double>(time_bits_), date_time, days_);
}

void ListingRowMaker::SplitOutsideHour(double time) {
  DateTimeState split;
  SplitTimeValue(time, split, days_);
  date_ = split.date;
  hours_ = split.clock.hours_int;
  minutes_ = split.clock.minutes_int;
}

}  // namespace zelk

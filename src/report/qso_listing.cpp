#include "report/qso_listing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "bytes/loads.h"
#include "bytes/small_copy.h"
#include "bytes/stores.h"
#include "bytes/whole_numbers.h"
#include "platform/number_text.h"
#include "report/degree_text.h"
#include "report/listing_row.h"
#include "report/listing_row_text.h"
#include "tables/qso_table.h"

namespace zelk {

namespace {

// Each line is written as snprintf writes kListingLineFormat, field by field (ListingRowText
// is the plain twin), the line end added by the output.
// The remarks as "%-4s" writes them, in blocks of eight bytes, and the length of each.
constexpr char kRemarkBlocks[][9] = {"        ", "Double  ", "Coord!  "};
constexpr size_t kRemarkLengths[] = {4, 6, 6};
constexpr size_t kCallWidth = 15, kSerialWidth = 4, kPositionWidth = 12, kRemarkWidth = 4;
// Room for one line: every number at its longest, the texts and the separators.
constexpr size_t kLineCapacity = 8 * kNumberTextCapacity + 256;
static_assert(kLineCapacity <= TextOutput::kLineRoom);

// Four characters for each whole number below Limit, as `text` writes it into a char[4].
template <int Limit, typename Text>
constexpr auto FourCharacterTexts(Text text) {
  struct Table {
    char entries[Limit][4];
  } table{};
  for (int n = 0; n < Limit; ++n) text(n, table.entries[n]);
  return table;
}

// Writes `n` in decimal so that it ends just before text[end], at least `digits` digits.
constexpr void DigitsBefore(char* text, int end, int n, int digits) {
  for (int i = 0; n > 0 || i < digits; ++i, n /= 10) text[--end] = static_cast<char>('0' + n % 10);
}

// A serial below 10000 as "%4s" writes the text of "%4.0f" (from 1000 on) or "%03.0f".
constexpr auto kSerialTexts = FourCharacterTexts<10000>([](int n, char* text) {
  text[0] = ' ';
  DigitsBefore(text, 4, n, 3);
});

// Points below 1000 as "%3.0f" writes them, and the blank after them.
constexpr auto kPointTexts = FourCharacterTexts<1000>([](int n, char* text) {
  text[0] = text[1] = text[2] = ' ';
  text[3] = ' ';
  DigitsBefore(text, 3, n, 1);
});

char* AppendText(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "%02d", mostly two digits.
char* AppendTwoDigits(char* out, int value) {
  return AppendIntegerField<2, true>(out, value);
}

// Moves what was written from `start` on to the right, blanks before, to `width` ("%Ws").
char* PadRight(char* start, char* end, size_t width) {
  size_t length = static_cast<size_t>(end - start);
  if (length >= width) return end;
  size_t shift = width - length;
  for (size_t i = length; i-- > 0;) start[i + shift] = start[i];
  for (size_t i = 0; i < shift; ++i) start[i] = ' ';
  return start + width;
}

// "%4s" of a serial that the table does not hold.
char* AppendLongSerial(char* out, double serial) {
  uint32_t whole = 0;
  if (IsSmallWhole(serial, int64_t{1} << 31, &whole)) return AppendDecimal(out, whole);
  char* end =
      serial >= 1000 ? AppendFixed(out, serial, 4, 0) : AppendFixed(out, serial, 3, 0, true);
  return PadRight(out, end, kSerialWidth);
}

// "%4s " of the serial's text: "%4.0f" from 1000 on, else "%03.0f".
inline char* AppendSerial(char* out, double serial) {
  uint32_t whole = 0;
  if (IsSmallWhole(serial, 10000, &whole)) {
    std::memcpy(out, kSerialTexts.entries[whole], 4);
    out += 4;
  } else {
    out = AppendLongSerial(out, serial);
  }
  *out = ' ';
  return out + 1;
}

// The text of a number that mostly counts up by one from the one before, kept as one
// little-endian word (its first character lowest): a count that changes only the text's last
// digit adds one to that digit, reading and writing the whole word at once.
class CountingText {
 public:
  // Writes the kept text with its last digit one up, and keeps that: true. False, writing
  // nothing, when that digit is a 9 or nothing is kept.
  bool AppendNext(char*& out) {
    if ((text_ & last_digit_mask_) == last_digit_nine_) return false;  // also when empty
    text_ += last_digit_one_;
    bytes::StoreLittle64(out, text_);
    out += length_;
    return true;
  }
  // Keeps the text from `out` to `end`, whose last digit is at `last_digit`, when it fits in a
  // word; else keeps nothing. REQUIRES: `out` has room for a word; last_digit < end - out.
  void Keep(const char* out, const char* end, size_t last_digit) {
    length_ = static_cast<size_t>(end - out);
    if (length_ > sizeof text_) {
      Clear();
      return;
    }
    text_ = bytes::LoadLittle64(out);
    // The last digit's byte in the word: all ones, a '9' and a 1. Made by shifts, not written
    // to memory byte by byte: a word read of bytes just written waits for the writes.
    const size_t shift = 8 * last_digit;
    last_digit_mask_ = uint64_t{0xff} << shift;
    last_digit_nine_ = uint64_t{'9'} << shift;
    last_digit_one_ = uint64_t{1} << shift;
  }
  void Clear() { last_digit_mask_ = last_digit_nine_ = 0; }

 private:
  uint64_t text_ = 0;
  // All zero while nothing is kept, so that AppendNext takes the last digit for a 9.
  uint64_t last_digit_mask_ = 0, last_digit_nine_ = 0, last_digit_one_ = 0;
  size_t length_ = 0;
};

// AppendSerial for the serials sent, which mostly count up by one from the QSO before.
class SerialCounter {
 public:
  char* Append(char* out, double serial) {
    if (serial == next_ && text_.AppendNext(out)) {
      next_ = serial + 1;
      return out;
    }
    char* end = AppendSerial(out, serial);
    Keep(out, end, serial);
    return end;
  }

 private:
  // No serial equals this, so nothing kept is counted up.
  static constexpr double kNothingKept = std::numeric_limits<double>::quiet_NaN();

  // Keeps the text from `out` to `end` of `serial` when it is digits, with a blank before them
  // from 0 to 999, and the blank after.
  void Keep(const char* out, const char* end, double serial) {
    uint32_t whole = 0;
    if (!IsSmallWhole(serial, 10000000, &whole)) {  // seven digits and the blank: a word
      next_ = kNothingKept;
      text_.Clear();
      return;
    }
    next_ = serial + 1;
    text_.Keep(out, end, static_cast<size_t>(end - out) - 2);
  }

  CountingText text_;
  double next_ = kNothingKept;  // the serial after the one whose text is kept
};

// "%-15s " of a call.
inline char* AppendCall(char* out, std::string_view call) {
  const size_t n = call.size();
  if (n > kCallWidth) {
    bytes::CopySmall(out, call.data(), n);
    out[n] = ' ';
    return out + n + 1;
  }
  std::memcpy(out, "                ", kCallWidth + 1);
  bytes::CopySmall(out, call.data(), n);
  return out + kCallWidth + 1;
}

// "%-12s " of the latitude's and longitude's texts.
inline char* AppendPosition(char* out, double latitude, double longitude) {
  std::memset(out, ' ', kPositionWidth + 1);
  char* end = AppendDegrees<'n', 's'>(out, latitude);
  end = AppendDegrees<'o', 'w'>(end, longitude);
  if (end <= out + kPositionWidth) return out + kPositionWidth + 1;
  *end = ' ';
  return end + 1;
}

// "%3.0f " of the points.
inline char* AppendPoints(char* out, double points) {
  uint32_t whole = 0;
  if (IsSmallWhole(points, 1000, &whole)) {
    std::memcpy(out, kPointTexts.entries[whole], 4);
    return out + 4;
  }
  out = AppendFixedField<3, 0>(out, points);
  *out = ' ';
  return out + 1;
}

// The received serial, the degrees of the position and the points of most QSOs: whole numbers
// that the tables of their texts hold.
struct TableFields {
  uint32_t serial;          // 0 to 9999
  uint32_t latitude_place;  // degrees from -999 to 999, at their place in the tables
  uint32_t longitude_place;
  uint32_t points;  // 0 to 999
};

// The ranges of TableFields, in the order in which they are tested: latitude, longitude,
// received serial and points.
constexpr bytes::WholeRanges kTableRanges = {{-999, -999, 0, 0}, {999, 999, 9999, 999}};

// Reads the received serial, latitude, longitude and points of `row` into `fields` when all
// four are whole numbers in the ranges of TableFields (a serial or points of -0 not among
// them; degrees of -0 are 0): true. False, `fields` left, for any other values.
inline bool ReadTableFields(const ListingRow& row, TableFields* fields) {
  // All four at once: the signs and sizes of a log's numbers follow no pattern. The position
  // first: its two numbers are a pair of the run that a record's numbers after the call are
  // read in, which a read of both at once takes as it was written.
  int32_t whole[4];
  const bool in_tables = bytes::WholeNumbersInRanges(
      row.latitude, row.longitude, row.received_serial, row.points, kTableRanges, whole);
  // The sign bits of the serial and the points: a -0 is in range, but its text is "-00" or " -0".
  const uint64_t signs =
      (std::bit_cast<uint64_t>(row.received_serial) | std::bit_cast<uint64_t>(row.points)) >> 63;
  if (!in_tables || signs != 0) return false;
  *fields = {static_cast<uint32_t>(whole[2]), static_cast<uint32_t>(whole[0] + kWholeDegreesBias),
             static_cast<uint32_t>(whole[1] + kWholeDegreesBias), static_cast<uint32_t>(whole[3])};
  return true;
}
static_assert(sizeof(TableFields) == 16);

// "%4s %-12s %3.0f " of the fields read by ReadTableFields, from the tables.
// REQUIRES: `out` has room for 40 characters.
inline char* AppendTableFields(char* out, const TableFields& fields) {
  std::memcpy(out, kSerialTexts.entries[fields.serial], 4);
  // The blank after the serial, and the position's: its texts are four characters at most each.
  std::memcpy(out + kSerialWidth, "                ", 16);
  out += kSerialWidth + 1;
  char* end = AppendWholeDegrees<'n', 's'>(out, fields.latitude_place);
  AppendWholeDegrees<'o', 'w'>(end, fields.longitude_place);
  out += kPositionWidth + 1;
  std::memcpy(out, kPointTexts.entries[fields.points], 4);
  return out + 4;
}

// "%-4s" of the remark's text, chosen without a branch: the remarks follow no pattern.
// REQUIRES: `out` has room for 8 characters.
inline char* AppendRemark(char* out, double remark) {
  // By the bits, as a sum of the tests: one double only equals each remark's number.
  static_assert(kRemarkValid == 0);
  constexpr auto kDuplicate = std::bit_cast<uint64_t>(static_cast<double>(kRemarkDuplicate));
  constexpr auto kBadCoordinates =
      std::bit_cast<uint64_t>(static_cast<double>(kRemarkBadCoordinates));
  const auto bits = std::bit_cast<uint64_t>(remark);
  const size_t index = static_cast<size_t>(bits == kDuplicate) * kRemarkDuplicate +
                       static_cast<size_t>(bits == kBadCoordinates) * kRemarkBadCoordinates;
  std::memcpy(out, kRemarkBlocks[index], 8);
  return out + kRemarkLengths[index];
}

// "%3d", then blanks to four characters: the remark's place holds the band change number.
char* AppendBandChange(char* out, int32_t number) {
  char* end = AppendIntegerField<3>(out, number);
  for (size_t n = static_cast<size_t>(end - out); n < kRemarkWidth; ++n) *end++ = ' ';
  return end;
}

// AppendBandChange for the numbers of a listing, each one more than the one before.
class BandChangeCounter {
 public:
  char* Append(char* out, int32_t number) {
    if (number == last_ + 1 && text_.AppendNext(out)) {
      last_ = number;
      return out;
    }
    char* end = AppendBandChange(out, number);
    last_ = number;
    if (number < 0) {
      text_.Clear();  // a minus sign, which counting up does not carry
    } else {
      // Digits, blanks before and after them up to 999 (the last digit third), none from 1000.
      text_.Keep(out, end, number <= 999 ? 2 : static_cast<size_t>(end - out) - 1);
    }
    return end;
  }

 private:
  CountingText text_;
  int64_t last_ = INT64_MIN;  // no number is one more than this
};

// The start of a line: date, time, mode, frequency and the blank after them. Consecutive QSOs
// mostly share their day, their minute and their band, so the text is kept and only its
// changed parts made again.
class LineHead {
 public:
  // Writes the head of `row`'s line. REQUIRES: `out` has room for kLineCapacity characters.
  char* Append(char* out, const ListingRow& row) {
    // One comparison of the date and the hours, and one of the minutes, for the many rows
    // that show the clock of the row before.
    const uint64_t date_and_hours = DateAndHours(row.date, row.hours);
    if (date_and_hours != date_and_hours_ || row.minutes != minutes_) {
      // A clock of two digits each on the kept date, as the kept one: its digits change.
      if (((date_and_hours ^ date_and_hours_) & kDateBits) == 0 && clock_digits_ &&
          TwoDigitsEach(row.hours, row.minutes)) {
        SetClock(date_and_hours, row.hours, row.minutes);
      } else {
        MakeDate(row.date, row.hours, row.minutes);
      }
    }
    if (std::bit_cast<uint64_t>(row.freq) == freq_bits_ && length_ != 0) {
      std::memcpy(out, text_, kKeptLength);
      return out + length_;
    }
    return Remake(out, row.freq);
  }

 private:
  // Where the hours begin in the date part: "HH:MM CW   " ends it.
  static constexpr size_t kClockFromEnd = 11;
  // The longest head that is kept: most are 26 characters long.
  static constexpr size_t kKeptLength = 32;

  // The bits of DateAndHours that hold the date.
  static constexpr uint64_t kDateBits = (uint64_t{1} << 48) - 1;

  // The date and the hours as one number: equal numbers, equal values.
  static uint64_t DateAndHours(const DateFields& date, int16_t hours) {
    return uint64_t{static_cast<uint16_t>(date.day)} |
           uint64_t{static_cast<uint16_t>(date.month)} << 16 |
           uint64_t{static_cast<uint16_t>(date.year)} << 32 |
           uint64_t{static_cast<uint16_t>(hours)} << 48;
  }
  // True when `hours` and `minutes` are two digits each ("%02d" of 0 to 99).
  static bool TwoDigitsEach(int16_t hours, int16_t minutes) {
    return static_cast<uint16_t>(hours) < 100 && static_cast<uint16_t>(minutes) < 100;
  }

  // Writes the two digits each of `hours` and `minutes` into the kept texts, which show the
  // date of `date_and_hours`.
  void SetClock(uint64_t date_and_hours, int16_t hours, int16_t minutes) {
    date_and_hours_ = date_and_hours;
    minutes_ = minutes;
    const size_t at = date_length_ - kClockFromEnd;
    for (char* text : {date_text_ + at, text_ + at}) {
      std::memcpy(text, kDigitPairs + 2 * hours, 2);
      std::memcpy(text + 3, kDigitPairs + 2 * minutes, 2);
    }
  }

  // Out of the walk's loop: most lines need neither. The values are passed, not the row, which
  // can then stay in registers.
  [[gnu::noinline]] void MakeDate(DateFields date, int16_t hours, int16_t minutes);
  [[gnu::noinline]] char* Remake(char* out, double freq);

  // The text of the last head, when it fits (length_ > 0), and the frequency it shows; as
  // long as the date part, so that SetClock may always write to both.
  char text_[48] = {};
  size_t length_ = 0;
  uint64_t freq_bits_ = 0;
  // The date, time and mode of the last row, its values (minutes that no row has while none
  // is made), and whether its hours and minutes were two digits each (not while none is made).
  char date_text_[48] = {};
  size_t date_length_ = 0;
  uint64_t date_and_hours_ = 0;
  int32_t minutes_ = INT32_MIN;
  bool clock_digits_ = false;
};

void LineHead::MakeDate(DateFields date, int16_t hours, int16_t minutes) {
  char* p = date_text_;
  p = AppendTwoDigits(p, date.day);
  *p++ = '-';
  p = AppendTwoDigits(p, date.month);
  *p++ = '-';
  p = AppendTwoDigits(p, date.year - kListingYearBase);
  p = AppendText(p, "  ");
  p = AppendTwoDigits(p, hours);
  *p++ = ':';
  p = AppendTwoDigits(p, minutes);
  p = AppendText(p, " CW   ");
  date_length_ = static_cast<size_t>(p - date_text_);
  length_ = 0;
  date_and_hours_ = DateAndHours(date, hours);
  minutes_ = minutes;
  clock_digits_ = TwoDigitsEach(hours, minutes);
}

char* LineHead::Remake(char* out, double freq) {
  std::memcpy(out, date_text_, sizeof date_text_);
  char* p = AppendFixedField<4, 1>(out + date_length_, freq);
  *p++ = ' ';
  const auto length = static_cast<size_t>(p - out);
  freq_bits_ = std::bit_cast<uint64_t>(freq);
  length_ = length <= kKeptLength ? length : 0;
  if (length_ != 0) std::memcpy(text_, out, sizeof text_);
  return p;
}

// Writes the lines of a listing, each as ListingRowText writes it, keeping what the line
// before needed (its head, its serial sent, its band change number) to make only what changed.
class LineWriter {
 public:
  // Writes `row`'s line, without its end, and returns its end. REQUIRES: `out` has room for
  // kLineCapacity characters.
  [[gnu::always_inline]] char* Append(char* out, const ListingRow& row) {
    char* p = head_.Append(out, row);
    p = AppendCall(p, row.call);
    p = sent_.Append(p, row.sent_serial);
    if (TableFields fields; ReadTableFields(row, &fields)) {
      p = AppendTableFields(p, fields);
    } else {
      p = AppendSerial(p, row.received_serial);
      p = AppendPosition(p, row.latitude, row.longitude);
      p = AppendPoints(p, row.points);
    }
    return row.band_changed ? changes_.Append(p, row.band_change) : AppendRemark(p, row.remark);
  }

 private:
  LineHead head_;
  SerialCounter sent_;
  BandChangeCounter changes_;
};

}  // namespace

void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes) {
  out.Append(kListingHeader);
  ListingRowMaker rows(band_changes);
  LineWriter lines;
  ForEachRecord(engine, database, [&](const TableCursor& qso) {
    const ListingRow row = rows.Make(qso);
    out.EndLine(lines.Append(out.BeginLine(), row));
  });
  rows.Finish(date_time);
}

void WriteListingLines(TextOutput& out, std::span<const ListingRow> rows) {
  LineWriter lines;
  for (const ListingRow& row : rows) out.EndLine(lines.Append(out.BeginLine(), row));
}

}  // namespace zelk

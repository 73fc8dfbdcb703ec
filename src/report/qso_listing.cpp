#include "report/qso_listing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/count_up.h"
#include "platform/number_text.h"
#include "report/degree_text.h"
#include "tables/qso_table.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

namespace {

constexpr char kHeader[] =
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\n";
// Each line is written as printf writes this format, field by field:
// "%02d-%02d-%02d  %02d:%02d CW   %4.1f %-15s %4s %4s %-12s %3.0f %-4s\n",
// the line end added by the output.
// The remarks as "%-4s" writes them, in blocks of eight bytes, and the length of each.
constexpr char kRemarkBlocks[][9] = {"        ", "Double  ", "Coord!  "};
constexpr size_t kRemarkLengths[] = {4, 6, 6};
constexpr int kListingYearBase = 2000;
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

// The text of a number that mostly counts up by one from the one before, kept as one word in
// memory order: a count that changes only the text's last digit adds one to that digit, reading
// and writing the whole word at once.
class CountingText {
 public:
  // Writes the kept text with its last digit one up, and keeps that: true. False, writing
  // nothing, when that digit is a 9 or nothing is kept.
  bool AppendNext(char*& out) {
    if ((text_ & last_digit_mask_) == last_digit_nine_) return false;  // also when empty
    text_ += last_digit_one_;
    std::memcpy(out, &text_, sizeof text_);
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
    std::memcpy(&text_, out, sizeof text_);
    // The last digit's byte in words of the text's byte order: all ones, a '9' and a 1. Made
    // by shifts, not written to memory byte by byte: a word read of bytes just written waits
    // for the writes.
    const size_t shift = std::endian::native == std::endian::little
                             ? 8 * last_digit
                             : 8 * (sizeof text_ - 1 - last_digit);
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

// "%-15s " of a call, the call's characters copied in at most two moves: calls are mostly
// four to seven characters long.
inline char* AppendCall(char* out, std::string_view call) {
  const char* text = call.data();
  const size_t n = call.size();
  if (n > kCallWidth) {
    std::memcpy(out, text, n);
    out[n] = ' ';
    return out + n + 1;
  }
  std::memcpy(out, "                ", kCallWidth + 1);
  if (n >= 8) {
    std::memcpy(out, text, 8);
    std::memcpy(out + n - 8, text + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(out, text, 4);
    std::memcpy(out + n - 4, text + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) out[i] = text[i];
  }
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

// Reads values[1] to values[4], the received serial, latitude, longitude and points, into
// `fields` when all four are whole numbers in the ranges of TableFields (a serial or points
// of -0 not among them; degrees of -0 are 0): true. False, `fields` left, for any other values.
inline bool ReadTableFields(const double* values, TableFields* fields) {
#if defined(__SSE2__)
  // All four at once: the signs and sizes of a log's numbers follow no pattern. The values
  // have just been written, in pairs from the first on, and a read that spans two writes waits
  // until both are done: they are read as the pairs were written, and then put in place.
  const __m128d first = _mm_loadu_pd(values);
  const __m128d second = _mm_loadu_pd(values + 2);
  const __m128d serial_latitude = _mm_shuffle_pd(first, second, 0b01);
  const __m128d longitude_points = _mm_shuffle_pd(second, _mm_load_sd(values + 4), 0b01);
  // A NaN or a value out of the range of int32_t gives INT32_MIN, out of every range below.
  const __m128i low = _mm_cvttpd_epi32(serial_latitude);
  const __m128i high = _mm_cvttpd_epi32(longitude_points);
  const __m128d whole = _mm_and_pd(_mm_cmpeq_pd(_mm_cvtepi32_pd(low), serial_latitude),
                                   _mm_cmpeq_pd(_mm_cvtepi32_pd(high), longitude_points));
  const __m128i all = _mm_unpacklo_epi64(low, high);
  const __m128i in_range =
      _mm_and_si128(_mm_cmpgt_epi32(all, _mm_setr_epi32(-1, -1000, -1000, -1)),
                    _mm_cmpgt_epi32(_mm_setr_epi32(10000, 1000, 1000, 1000), all));
  // The sign bits of the serial and the points: -0 passes the tests above.
  const int signs = _mm_movemask_pd(_mm_shuffle_pd(serial_latitude, longitude_points, 0b10));
  if ((_mm_movemask_pd(whole) ^ 3) | (_mm_movemask_ps(_mm_castsi128_ps(in_range)) ^ 15) | signs) {
    return false;
  }
  const __m128i places =
      _mm_add_epi32(all, _mm_setr_epi32(0, kWholeDegreesBias, kWholeDegreesBias, 0));
  std::memcpy(fields, &places, sizeof *fields);
  return true;
#else
  uint32_t serial = 0, points = 0;
  auto degrees = [](double value, int32_t* whole) {
    if (!(std::fabs(value) < 1000)) return false;
    *whole = static_cast<int32_t>(value);
    return static_cast<double>(*whole) == value;
  };
  int32_t latitude = 0, longitude = 0;
  if (!IsSmallWhole(values[1], 10000, &serial) || !degrees(values[2], &latitude) ||
      !degrees(values[3], &longitude) || !IsSmallWhole(values[4], 1000, &points)) {
    return false;
  }
  *fields = {serial, static_cast<uint32_t>(latitude + kWholeDegreesBias),
             static_cast<uint32_t>(longitude + kWholeDegreesBias), points};
  return true;
#endif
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
// changed parts made again. A time of whole seconds on the day of the last split is not split
// again: its hours and minutes are those that the split would give, read off the seconds since
// the day began, and the split is left to Finish.
class LineHead {
 public:
  // Writes the head of a line for a QSO at `time` on `freq`. REQUIRES: `out` has room for
  // kLineCapacity characters.
  char* Append(char* out, double time, double freq, DateTimeState& date_time) {
    // The time of the QSO before, bit for bit, leaves the texts and the split as they are.
    const uint64_t time_bits = std::bit_cast<uint64_t>(time);
    if (time_bits != time_bits_ || date_length_ == 0) {
      time_bits_ = time_bits;
      uint64_t rest_of_day = 0;
      const bool same_day = InKeptDay(time, &rest_of_day);
      if (same_day) {
        unsplit_time_ = time;
        const auto minute = static_cast<uint32_t>(rest_of_day / 60);
        if (minute != minute_of_day_) SetClock(minute);
      } else {
        Split(time, date_time);
      }
      unsplit_ = same_day;
    }
    if (std::bit_cast<uint64_t>(freq) == freq_bits_ && length_ != 0) {
      std::memcpy(out, text_, kKeptLength);
      return out + length_;
    }
    return Remake(out, freq);
  }

  // Leaves `date_time` as a split of every time given to Append would have left it.
  void Finish(DateTimeState& date_time) const {
    if (unsplit_) SplitTimeValue(unsplit_time_, date_time);
  }

 private:
  // Where the hours begin in the date part: "HH:MM CW   " ends it.
  static constexpr size_t kClockFromEnd = 11;
  // The longest head that is kept: most are 26 characters long.
  static constexpr size_t kKeptLength = 32;

  // True for whole seconds on the day of the last split, with the seconds since it began.
  bool InKeptDay(double time, uint64_t* rest_of_day) const {
    if (std::bit_cast<uint64_t>(time) >= date_time_internal::kWholeSecondsLimitBits) {
      return false;  // also negative values and NaN
    }
    const auto seconds = static_cast<int64_t>(time);  // from 0 up: one conversion either way
    *rest_of_day = static_cast<uint64_t>(seconds) - day_start_;
    return *rest_of_day < 86400 && static_cast<double>(seconds) == time;
  }

  // Writes the hours and minutes of `minute` (of the kept day) into the kept texts.
  void SetClock(uint32_t minute) {
    minute_of_day_ = minute;
    const size_t at = date_length_ - kClockFromEnd;
    for (char* text : {date_text_ + at, text_ + at}) {
      std::memcpy(text, kDigitPairs + 2 * (minute / 60), 2);
      std::memcpy(text + 3, kDigitPairs + 2 * (minute % 60), 2);
    }
  }

  // Out of the walk's loop: most lines need neither.
  [[gnu::noinline]] void Split(double time, DateTimeState& date_time);
  [[gnu::noinline]] char* Remake(char* out, double freq);

  // The text of the last head, when it fits (length_ > 0), and the frequency it shows; as
  // long as the date part, so that SetClock may always write to both.
  char text_[48] = {};
  size_t length_ = 0;
  uint64_t freq_bits_ = 0;
  // The date, time and mode of the last split. When it split whole seconds, the start of their
  // day in seconds and the minute of the day that the text shows; else a start that no time
  // matches.
  char date_text_[48] = {};
  size_t date_length_ = 0;
  uint64_t day_start_ = uint64_t{1} << 63;
  uint32_t minute_of_day_ = 0;
  // The time of the last Append, as bits, and that time when it was not split.
  uint64_t time_bits_ = 0;
  double unsplit_time_ = 0;
  bool unsplit_ = false;
};

void LineHead::Split(double time, DateTimeState& date_time) {
  SplitTimeValue(time, date_time);
  char* p = date_text_;
  p = AppendTwoDigits(p, date_time.date.day);
  *p++ = '-';
  p = AppendTwoDigits(p, date_time.date.month);
  *p++ = '-';
  p = AppendTwoDigits(p, date_time.date.year - kListingYearBase);
  p = AppendText(p, "  ");
  p = AppendTwoDigits(p, date_time.clock.hours_int);
  *p++ = ':';
  p = AppendTwoDigits(p, date_time.clock.minutes_int);
  p = AppendText(p, " CW   ");
  date_length_ = static_cast<size_t>(p - date_text_);
  length_ = 0;
  day_start_ = uint64_t{1} << 63;
  if (std::bit_cast<uint64_t>(time) < date_time_internal::kWholeSecondsLimitBits) {
    const auto seconds = static_cast<uint64_t>(time);
    if (static_cast<double>(seconds) == time) {
      day_start_ = seconds - seconds % 86400;
      minute_of_day_ = static_cast<uint32_t>(seconds % 86400 / 60);
    }
  }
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

}  // namespace

void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes) {
  namespace f = database_field;
  out.Append(kHeader);
  double previous_freq = 0;
  LineHead head;
  SerialCounter sent;
  BandChangeCounter changes;
  ReadTable(engine, database, [&](const Engine::ReadWalk& qso) {
    // Every field is read before the line is written: a character written may be any byte of
    // the record's buffer to the compiler, which would read the buffer's places again.
    // The numbers before the call and those after it, each a run of fields.
    double key[3], values[6];
    qso.GetNums(f::kNr, key);
    qso.GetNums(f::kMy1, values);
    // Read where GetNums put them, not copied: a copy would be one more store of each.
    const double &nr = key[0], &time = key[1], &freq = key[2];
    const double &my1 = values[0], &ur1 = values[1], &ur2 = values[2], &ur3 = values[3];
    const double &point = values[4], &remark = values[5];
    const std::string_view call = qso.GetText(f::kCall);
    if (nr == 1) previous_freq = freq;
    char* p = head.Append(out.BeginLine(), time, freq, date_time);
    p = AppendCall(p, call);
    p = sent.Append(p, my1);
    if (TableFields fields; ReadTableFields(values, &fields)) {
      p = AppendTableFields(p, fields);
    } else {
      p = AppendSerial(p, ur1);
      p = AppendPosition(p, ur2, ur3);
      p = AppendPoints(p, point);
    }
    if (freq != previous_freq) {
      CountUp(band_changes);
      p = changes.Append(p, band_changes);
      previous_freq = freq;
    } else {
      p = AppendRemark(p, remark);
    }
    out.EndLine(p);
  });
  head.Finish(date_time);
}

}  // namespace zelk

#include "report/qso_listing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/count_up.h"
#include "platform/number_text.h"
#include "report/degree_text.h"
#include "tables/qso_table.h"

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

char* AppendText(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "%02d", mostly two digits.
char* AppendTwoDigits(char* out, int value) {
  return AppendIntegerField<2, true>(out, value);
}

// `text` padded on the right with blanks to `width` ("%-Ws"): the blanks first, then the text
// over them. REQUIRES: `out` has room for `width` characters.
char* AppendLeft(char* out, std::string_view text, size_t width) {
  std::memset(out, ' ', width);
  return std::max(AppendText(out, text), out + width);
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

// "%4.0f" from 1000 on, else at least three digits with leading zeros; then "%4s".
inline char* AppendSerial(char* out, double serial) {
  uint32_t whole = 0;
  if (IsSmallWhole(serial, 100000, &whole)) {
    // The usual serials, whole numbers below 100000: the first digits, then two pairs.
    if (whole >= 10000) {
      *out++ = static_cast<char>('0' + whole / 10000);
      std::memcpy(out, kDigitPairs + 2 * (whole / 100 % 100), 2);
    } else if (whole >= 1000) {
      std::memcpy(out, kDigitPairs + 2 * (whole / 100), 2);
    } else {
      out[0] = ' ';
      out[1] = static_cast<char>('0' + whole / 100);
    }
    std::memcpy(out + 2, kDigitPairs + 2 * (whole % 100), 2);
    return out + 4;
  }
  char* end =
      serial >= 1000 ? AppendFixed(out, serial, 4, 0) : AppendFixed(out, serial, 3, 0, true);
  return PadRight(out, end, kSerialWidth);
}

// "%-4s" of the remark's text, chosen without a branch: the remarks follow no pattern.
// REQUIRES: `out` has room for 8 characters.
char* AppendRemark(char* out, double remark) {
  size_t index = kRemarkValid;
  index = remark == kRemarkDuplicate ? kRemarkDuplicate : index;
  index = remark == kRemarkBadCoordinates ? kRemarkBadCoordinates : index;
  std::memcpy(out, kRemarkBlocks[index], 8);
  return out + kRemarkLengths[index];
}

// The start of a line as far as the frequency: date, time and mode. Consecutive QSOs mostly
// share their minute, and the text of the line before stays in the buffer.
struct LinePrefix {
  DateFields date;
  int16_t hours = 0, minutes = 0;
  size_t length = 0;  // 0 while no line has been written
  bool Matches(const DateTimeState& state) const {
    return length != 0 && state.date.day == date.day && state.date.month == date.month &&
           state.date.year == date.year && state.clock.hours_int == hours &&
           state.clock.minutes_int == minutes;
  }
};

// "%4.1f" of the frequency, its text kept for the next QSO: most share their band with the QSO
// before.
struct FrequencyText {
  uint64_t bits = 0;
  char text[8] = {};
  size_t length = 0;  // 0 while no text is kept

  char* Append(char* out, double freq) {
    const auto freq_bits = std::bit_cast<uint64_t>(freq);
    if (length != 0 && freq_bits == bits) {
      std::memcpy(out, text, sizeof text);
      return out + length;
    }
    char* end = AppendFixedField<4, 1>(out, freq);
    const auto written = static_cast<size_t>(end - out);
    bits = freq_bits;
    length = written <= sizeof text ? written : 0;
    if (length != 0) std::memcpy(text, out, sizeof text);
    return end;
  }
};

char* AppendPrefix(char* p, const DateTimeState& state) {
  p = AppendTwoDigits(p, state.date.day);
  *p++ = '-';
  p = AppendTwoDigits(p, state.date.month);
  *p++ = '-';
  p = AppendTwoDigits(p, state.date.year - kListingYearBase);
  p = AppendText(p, "  ");
  p = AppendTwoDigits(p, state.clock.hours_int);
  *p++ = ':';
  p = AppendTwoDigits(p, state.clock.minutes_int);
  return AppendText(p, " CW   ");
}

}  // namespace

void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes) {
  out.Append(kHeader);
  double previous_freq = 0;
  std::string line(kLineCapacity, '\0');
  LinePrefix prefix;
  FrequencyText frequency;
  ForEachQso(engine, database, [&](const QsoRecord& qso) {
    if (qso.Nr == 1) previous_freq = qso.Freq;
    SplitTimeValue(qso.Time, date_time);
    char* p = line.data();
    if (prefix.Matches(date_time)) {
      p += prefix.length;
    } else {
      p = AppendPrefix(p, date_time);
      prefix = {date_time.date, date_time.clock.hours_int, date_time.clock.minutes_int,
                static_cast<size_t>(p - line.data())};
    }
    p = frequency.Append(p, qso.Freq);
    *p++ = ' ';
    p = AppendLeft(p, qso.Call, kCallWidth);
    *p++ = ' ';
    p = AppendSerial(p, qso.my1);
    *p++ = ' ';
    p = AppendSerial(p, qso.ur1);
    *p++ = ' ';
    char* position = p;
    std::memset(position, ' ', kPositionWidth);
    p = AppendDegrees(p, qso.ur2, 'n', 's');
    p = AppendDegrees(p, qso.ur3, 'o', 'w');
    p = std::max(p, position + kPositionWidth);
    *p++ = ' ';
    p = AppendFixedField<3, 0>(p, qso.point);
    *p++ = ' ';
    if (qso.Freq != previous_freq) {
      CountUp(band_changes);
      char* number = p;
      p = AppendIntegerField<3>(p, band_changes);
      for (size_t n = static_cast<size_t>(p - number); n < kRemarkWidth; ++n) *p++ = ' ';
      previous_freq = qso.Freq;
    } else {
      p = AppendRemark(p, qso.remark);
    }
    out.AppendLine(std::string_view(line.data(), static_cast<size_t>(p - line.data())));
  });
}

}  // namespace zelk

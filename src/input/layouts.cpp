#include "input/layouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "bytes/digits.h"
#include "bytes/loads.h"
#include "bytes/small_compare.h"
#include "contest/bands.h"
#include "input/layout_table.h"
#include "input/text_scanner.h"
#include "input/tokens.h"
#include "tables/engine.h"

namespace zelk {

namespace {

// Where a layout finds each value (token numbers from 1; 0 for a value not in the line) and
// in which written form, as its row of the layout table gives them. When `ur1` and `position`
// name the same token, its first three characters are the serial and the rest is the position.
struct Layout {
  uint8_t tokens;
  uint8_t marker;        // the token of the optional "*"; 0 in a layout without it
  uint8_t marker_shift;  // 0, or the first token that moves up when the marker is no "*"
  uint8_t frequency, date, time, call, my1, ur1, position;
  uint8_t mode, rst;  // tokens that are read for no value
  FrequencyForm frequency_form;
  DateForm date_form;
  TimeForm time_form;
  int16_t year_offset;
  Field fields[kMostLayoutTokens + 1];  // by token number; fields[0] is unused
};

constexpr Layout LayoutFrom(const LayoutRow& row) {
  const auto token = [&](Field field) { return static_cast<uint8_t>(TokenOf(row, field)); };
  const uint8_t joined = token(Field::kSerialAndPosition);
  Layout layout{static_cast<uint8_t>(TokenCount(row)),
                token(Field::kMarker),
                row.moved_from,
                token(Field::kFrequency),
                token(Field::kDate),
                token(Field::kTime),
                token(Field::kCall),
                token(Field::kSentSerial),
                joined != 0 ? joined : token(Field::kReceivedSerial),
                joined != 0 ? joined : token(Field::kPosition),
                token(Field::kMode),
                token(Field::kRst),
                row.frequency_form,
                row.date_form,
                row.time_form,
                row.year_offset,
                {}};
  for (size_t number = 1; number <= layout.tokens; ++number) {
    layout.fields[number] = FieldOf(row, number);
  }
  return layout;
}

// The layout table's rows as the parser follows them, made when the program is compiled.
constexpr std::array<Layout, kLayoutCount> kLayouts = [] {
  std::array<Layout, kLayoutCount> layouts{};
  for (int log_type = 1; log_type <= kLayoutCount; ++log_type) {
    layouts[static_cast<size_t>(log_type - 1)] = LayoutFrom(LayoutOf(log_type));
  }
  return layouts;
}();

constexpr size_t kSeparatorSpan = 12;  // date and time separators count in this many characters
constexpr size_t kSerialDigits = 3;

// The name of the frequency field in its written form.
constexpr std::string_view FrequencyFieldName(FrequencyForm form) {
  return FieldName(Field::kFrequency, form);
}

// The name of token `number` of `layout`, as an operator knows the field.
std::string_view FieldName(const Layout& layout, size_t number) {
  return FieldName(layout.fields[number], layout.frequency_form);
}

// Reads one value after another from a token and keeps the line's verdict: an integer that
// does not fit in 16 bits counts as 0 and makes the line invalid.
class ValueReader {
 public:
  explicit ValueReader(LineVerdict& verdict) : verdict_(verdict) {}

  // Names the value that the next reads belong to, and the token they come from.
  void Reading(std::string_view what, std::string_view token, size_t token_number) {
    what_ = what.data();
    what_size_ = what.size();
    token_ = token.data();
    token_size_ = token.size();
    token_number_ = token_number;
  }

  // Integer at the start of `text`, 0 when there is none. `text` lies within a token, so no
  // white space comes before the number.
  int16_t Integer(std::string_view text) {
    int64_t read = 0;
    if (ScanInteger(text.data(), text.data() + text.size(), &read) == nullptr) return 0;
    return Fit(read);
  }

  // The next integer of `scan` into `value`; false, leaving it, when there is none.
  template <typename Scan>
  bool Next(Scan& scan, int16_t* value) {
    int64_t read;
    if (!scan.ReadInteger(&read)) return false;
    *value = Fit(read);
    return true;
  }

  int16_t Fit(int64_t value) {
    if (FitsInt16(value)) return static_cast<int16_t>(value);
    verdict_.Add(
        {LineFault::kTooLarge, {what_, what_size_}, {token_, token_size_}, value, token_number_});
    return 0;
  }

  // The faults of the line so far.
  int32_t faults() const { return verdict_.count; }

  void Fault(LineFault fault) {
    verdict_.Add({fault, {what_, what_size_}, {token_, token_size_}, 0, token_number_});
  }

 private:
  LineVerdict& verdict_;
  // The value's name and token, set by Reading before any read: left unset until then, as a
  // line mostly needs them for no fault.
  const char* what_;
  size_t what_size_;
  const char* token_;
  size_t token_size_;
  size_t token_number_;
};

// Reads a date or time token as scanf reads it with `separator` turned into blanks within the
// token's first 12 characters. A token holds no white space of its own.
class SeparatedScan {
 public:
  SeparatedScan(std::string_view token, char separator)
      : pos_(token.data()),
        end_(token.data() + token.size()),
        span_end_(token.data() + std::min(token.size(), kSeparatorSpan)),
        separator_(separator) {}

  // "%d".
  bool ReadInteger(int64_t* value) {
    SkipBlanks();
    const char* end = ScanInteger(pos_, end_, value);
    if (end == nullptr) return false;
    pos_ = end;
    return true;
  }

  // "%47s": the characters up to the next blank; a token is at most 47 characters long.
  bool ReadWord(std::string_view* word) {
    SkipBlanks();
    const char* last = pos_;
    while (last != end_ && !IsBlank(last)) ++last;
    if (last == pos_) return false;
    *word = std::string_view(pos_, static_cast<size_t>(last - pos_));
    pos_ = last;
    return true;
  }

 private:
  bool IsBlank(const char* p) const { return p < span_end_ && *p == separator_; }
  void SkipBlanks() {
    while (pos_ != end_ && IsBlank(pos_)) ++pos_;
  }

  const char* pos_;
  const char* end_;
  const char* span_end_;
  char separator_;
};

// DecimalNumber for every text but three digits.
double LongerDecimalNumber(std::string_view text) {
  if (uint32_t digits; ScanShortDigits(text, &digits)) return digits;
  float value = 0;
  if (ScanShortDecimal(text, &value)) return value;
  ScanFloat(text.data(), text.data() + text.size(), &value);
  return value;
}

// The number at the start of `text` as "%f" reads it, 0 when there is none. `text` is a token,
// so no white space comes before the number.
[[gnu::always_inline]] inline double DecimalNumber(std::string_view text) {
  // A token of three or four digits, as most serials are, is that number.
  if (text.size() == 3) {
    const unsigned hundreds = DigitValue(text[0]), tens = DigitValue(text[1]),
                   ones = DigitValue(text[2]);
    if (hundreds <= 9 && tens <= 9 && ones <= 9) return hundreds * 100 + tens * 10 + ones;
  } else if (uint32_t digits; text.size() == 4 && ScanFourDigits(text.data(), &digits)) {
    return digits;
  }
  return LongerDecimalNumber(text);
}

double Frequency(std::string_view token, FrequencyForm form, ValueReader& values) {
  if (form == FrequencyForm::kMegahertz) return DecimalNumber(token);
  int16_t number = values.Integer(token);
  if (form == FrequencyForm::kBand) {
    for (const ContestBand& band : kContestBands) {
      if (band.metres == number) return band.megahertz;
    }
  } else {
    for (const ContestBand& band : kContestBands) {
      if (number >= band.low_kilohertz && number <= band.high_kilohertz) return band.megahertz;
    }
  }
  return 0;
}

// The frequency of `token` in MHz, as Frequency gives it in the form of layout `kLogType`. A
// token that `memo` holds gives what it gave before; a short one read without a fault goes into
// the memo.
template <int kLogType>
double ReadFrequency(std::string_view token, ValueReader& values, ValueMemo& memo) {
  constexpr int log_type = kLogType;
  constexpr FrequencyForm form = kLayouts[kLogType - 1].frequency_form;
  if (memo.frequency_log_type == log_type && memo.frequency_size == token.size() &&
      bytes::SameBytes(memo.frequency_token, token.data(), token.size())) {
    return memo.frequency;
  }
  const int32_t faults_before = values.faults();
  values.Reading(FrequencyFieldName(form), token, kLayouts[kLogType - 1].frequency);
  const double frequency = Frequency(token, form, values);
  if (values.faults() == faults_before && token.size() <= ValueMemo::kFrequencyCapacity) {
    memo.frequency_log_type = log_type;
    memo.frequency_size = static_cast<uint8_t>(token.size());
    std::copy(token.begin(), token.end(), memo.frequency_token);
    memo.frequency = frequency;
  }
  return frequency;
}

// Reads day, month and year of the date token of layout `kLogType` into the date fields, then
// the day number; false when the calendar refuses the date. A token that `memo` holds gives
// what it gave before; one read without a fault goes into the memo.
template <int kLogType>
bool ReadDate(std::string_view token, ValueReader& values, DateTimeState& date_time,
              ValueMemo& memo) {
  constexpr int log_type = kLogType;
  constexpr const Layout& layout = kLayouts[kLogType - 1];
  constexpr size_t number = layout.date;
  DateFields& date = date_time.date;
  if (memo.log_type == log_type && memo.size == token.size() &&
      bytes::SameBytes(memo.token, token.data(), token.size())) {
    date = memo.date;
    date_time.day_number = memo.day_number;
    return true;
  }
  const int32_t faults_before = values.faults();
  date = DateFields{};
  char separator = layout.date_form == DateForm::kSlashes ? '/' : '-';
  SeparatedScan scan(token, separator);
  values.Reading("day", token, number);
  if (values.Next(scan, &date.day)) {
    bool month_read;
    values.Reading("month", token, number);
    if (layout.date_form == DateForm::kMonthName) {
      std::string_view name;
      month_read = scan.ReadWord(&name);
      if (month_read) LookUpMonthName(name, date);
    } else {
      month_read = values.Next(scan, &date.month);
    }
    values.Reading("year", token, number);
    if (month_read) values.Next(scan, &date.year);
  }
  values.Reading("year", token, number);
  date.year = values.Fit(int64_t{date.year} + layout.year_offset);
  if (Engine::PXDayFromDate(date.month, date.day, date.year, &date_time.day_number) != kPxSuccess) {
    return false;
  }
  if (values.faults() == faults_before) {
    memo.log_type = log_type;
    memo.size = static_cast<uint8_t>(token.size());
    std::copy(token.begin(), token.end(), memo.token);
    memo.date = date;
    memo.day_number = date_time.day_number;
  }
  return true;
}

// Reads hours and minutes of a time token of layout `kLogType` as the scans read them.
template <int kLogType>
void ScanTime(std::string_view token, ValueReader& values, int16_t* hours, int16_t* minutes) {
  constexpr size_t number = kLayouts[kLogType - 1].time;
  if constexpr (kLayouts[kLogType - 1].time_form == TimeForm::kFourDigits) {
    values.Reading("hours", token, number);
    *hours = values.Integer(token.substr(0, 2));
    values.Reading("minutes", token, number);
    *minutes = values.Integer(token.substr(std::min<size_t>(2, token.size()), 2));
  } else {
    SeparatedScan scan(token, ':');
    values.Reading("hours", token, number);
    if (values.Next(scan, hours)) {
      values.Reading("minutes", token, number);
      values.Next(scan, minutes);
    }
  }
}

// Reads hours and minutes of the time token of layout `kLogType`. Most times are written
// 12:34 or 1234: two digits each, read straight, as ScanTime reads them too, the four digits
// as one word.
template <int kLogType>
inline void ReadTime(std::string_view token, ValueReader& values, int16_t* hours,
                     int16_t* minutes) {
  constexpr bool kColon = kLayouts[kLogType - 1].time_form == TimeForm::kColon;
  constexpr size_t kWord = 4;
  if (kColon ? token.size() == 5 : token.size() >= kWord) {
    // The digits of the hours in bytes 0 and 1 of `digits`, those of the minutes in bytes 2
    // and 3; in the colon form the colon is byte 2 of `head`, the minutes bytes 2 and 3 of
    // `tail`.
    const uint32_t head = bytes::LoadLittle32(token.data());
    const uint32_t tail = bytes::LoadLittle32(token.data() + token.size() - kWord);
    const uint32_t digits = kColon ? (head & 0xffff) | (tail & 0xffff0000) : head;
    const bool colon = !kColon || ((head >> 16) & 0xff) == ':';
    if (colon & bytes::AreFourDigits(digits)) {
      const bytes::DigitPairs pairs = bytes::FourDigitPairs(digits);
      *hours = static_cast<int16_t>(pairs.first);
      *minutes = static_cast<int16_t>(pairs.second);
      return;
    }
  }
  ScanTime<kLogType>(token, values, hours, minutes);
}

// The tokens of `line`, whose white space `spaces` maps as LineSpaceBits does, in the layout
// of `kLogType`, moved up from the marker shift on where the layout has a marker and its token
// is no "*"; `marker` tells whether it was.
// Where `values_only`, the tokens that give no value may be left unset, as SplitTokens leaves
// them, in a layout without the marker shift, which moves every token from the marker on.
template <int kLogType, bool kValuesOnly = false>
Tokens LayoutTokens(std::string_view line, uint64_t spaces, bool* marker) {
  constexpr const Layout& layout = kLayouts[kLogType - 1];
  constexpr uint32_t kValueTokens = (uint32_t{1} << layout.frequency) |
                                    (uint32_t{1} << layout.date) | (uint32_t{1} << layout.time) |
                                    (uint32_t{1} << layout.call) | (uint32_t{1} << layout.my1) |
                                    (uint32_t{1} << layout.ur1) | (uint32_t{1} << layout.position);
  constexpr uint32_t kRead = kValuesOnly && layout.marker_shift == 0 ? kValueTokens : ~uint32_t{0};
  Tokens tokens = SplitTokens(line, spaces, layout.tokens, kRead);
  *marker = layout.marker_shift != 0 && tokens[layout.marker] == "*";
  if (layout.marker_shift != 0 && !*marker) {
    for (size_t number = layout.tokens; number > layout.marker_shift; --number) {
      tokens.Set(number, tokens[number - 1]);
    }
  }
  return tokens;
}

// LayoutValues for the layout of `kLogType`.
template <int kLogType>
LineValues LayoutValuesOf(std::string_view line) {
  constexpr const Layout& layout = kLayouts[kLogType - 1];
  bool marker;
  const Tokens tokens = LayoutTokens<kLogType>(line, LineSpaceBits(line), &marker);
  LineValues read;
  read.frequency = tokens[layout.frequency];
  read.frequency_field = FrequencyFieldName(layout.frequency_form);
  read.frequency_number = layout.frequency;
  read.date = tokens[layout.date];
  read.date_number = layout.date;
  read.time = tokens[layout.time];
  read.call = tokens[layout.call];
  if (layout.my1 != 0) {
    read.my1 = tokens[layout.my1];
    read.my1_number = layout.my1;
  }
  const std::string_view position = tokens[layout.position];
  read.ur1_number = layout.ur1;
  if (layout.ur1 == layout.position) {
    const size_t serial = std::min(kSerialDigits, position.size());
    read.ur1 = position.substr(0, serial);
    read.position = position.substr(serial);
  } else {
    read.ur1 = tokens[layout.ur1];
    read.position = position;
  }
  return read;
}

// ParseLayout for the layout of `kLogType`, whose row of the table is known when it is
// compiled: its token numbers and forms are constants, and the steps that it does not take
// drop out.
template <int kLogType>
bool ParseLayoutOf(std::string_view line, uint64_t spaces, const LayoutTarget& target,
                   LineVerdict& verdict, ValueMemo& memo) {
  constexpr const Layout& layout = kLayouts[kLogType - 1];
  if (!line.empty() && line[0] == ';') {
    verdict.Add({LineFault::kComment, {}, line, 0, 0});
    return false;
  }

  bool marker;
  Tokens tokens = LayoutTokens<kLogType, true>(line, spaces, &marker);
  const auto found = static_cast<int>(tokens.found);
  // With every token there, none is missing after the shift either; nor with every token but
  // the marker, which the shift leaves out. Without a shift, the first token missing is the
  // one after the last found (the tokens before it may be unset).
  const int shifted = layout.marker_shift != 0 && !marker ? 1 : 0;
  for (size_t number = layout.marker_shift != 0 ? 1 : static_cast<size_t>(found) + 1;
       found + shifted < layout.tokens && number <= layout.tokens; ++number) {
    bool marker_token = layout.marker_shift != 0 && number == layout.marker;
    if (!marker_token && tokens[number].empty()) {
      verdict.fields_found = found;
      verdict.fields_needed = layout.tokens - shifted;
      verdict.Add({LineFault::kMissingField, FieldName(layout, number), {}, 0, number});
      return false;
    }
  }

  const size_t errors_before = static_cast<size_t>(verdict.count);
  ValueReader values(verdict);
  QsoRecord& qso = target.qso;
  qso.Call = tokens[layout.call];
  qso.Freq = ReadFrequency<kLogType>(tokens[layout.frequency], values, memo);
  const std::string_view date = tokens[layout.date];
  if (!ReadDate<kLogType>(date, values, target.date_time, memo)) {
    values.Reading("date", date, layout.date);
    values.Fault(LineFault::kBadDate);
  }
  verdict.date = target.date_time.date;
  int16_t hours = 0, minutes = 0;
  ReadTime<kLogType>(tokens[layout.time], values, &hours, &minutes);
  qso.Time = ComposeTimeValue(target.date_time.day_number, hours, minutes, 0);
  if (layout.my1 != 0) qso.my1 = DecimalNumber(tokens[layout.my1]);
  std::string_view position = tokens[layout.position];
  if (layout.ur1 == layout.position) {
    // Mostly three digits, a number that fits; the other texts are scanned.
    const unsigned hundreds = position.size() >= kSerialDigits ? DigitValue(position[0]) : 10;
    const unsigned tens = position.size() >= kSerialDigits ? DigitValue(position[1]) : 10;
    const unsigned ones = position.size() >= kSerialDigits ? DigitValue(position[2]) : 10;
    if (hundreds <= 9 && tens <= 9 && ones <= 9) {
      qso.ur1 = hundreds * 100 + tens * 10 + ones;
    } else {
      values.Reading("received serial", position, layout.ur1);
      qso.ur1 = values.Integer(position.substr(0, kSerialDigits));
    }
    position.remove_prefix(std::min(kSerialDigits, position.size()));
  } else {
    qso.ur1 = DecimalNumber(tokens[layout.ur1]);
  }
  verdict.position = position;
  if (!target.coordinates.Parse(position)) {
    values.Reading(FieldName(layout, layout.position), tokens[layout.position], layout.position);
    values.Fault(LineFault::kBadPosition);
  }
  qso.ur2 = target.coordinates.latitude;
  qso.ur3 = target.coordinates.longitude;
  return static_cast<size_t>(verdict.count) == errors_before;
}

// ParseLayoutOf for each layout, in the order of the layout table.
template <size_t... kIndex>
constexpr auto LayoutParsers(std::index_sequence<kIndex...>) {
  return std::array{&ParseLayoutOf<static_cast<int>(kIndex) + 1>...};
}

// LayoutValuesOf for each layout, in the order of the layout table.
template <size_t... kIndex>
constexpr auto LayoutValueReaders(std::index_sequence<kIndex...>) {
  return std::array{&LayoutValuesOf<static_cast<int>(kIndex) + 1>...};
}
constexpr auto kLayoutValueReaders = LayoutValueReaders(std::make_index_sequence<kLayoutCount>{});

}  // namespace

constinit const std::array<LayoutParser, kLayoutCount> kLayoutParsers =
    LayoutParsers(std::make_index_sequence<kLayoutCount>{});

bool ParseLayout(int log_type, std::string_view line, const LayoutTarget& target,
                 LineVerdict& verdict) {
  ValueMemo memo;
  return ParseLayout(log_type, line, LineSpaceBits(line), target, verdict, memo);
}

LineValues LayoutValues(int log_type, std::string_view line) {
  return kLayoutValueReaders[static_cast<size_t>(log_type - 1)](line);
}

}  // namespace zelk

#include "input/layouts.h"

#include <cstdint>
#include <string>

#include "contest/bands.h"
#include "input/text_scanner.h"
#include "input/tokens.h"
#include "tables/engine.h"

namespace zelk {

namespace {

enum class FrequencyForm : uint8_t { kBand, kMegahertz, kKilohertz };
enum class DateForm : uint8_t { kHyphens, kMonthName, kSlashes };
enum class TimeForm : uint8_t { kColon, kFourDigits };

// Where a layout finds each value (token numbers from 1; 0 for a value not in the line) and
// in which written form. When `ur1` and `position` name the same token, its first three
// characters are the serial and the rest is the position.
struct Layout {
  uint8_t tokens;
  uint8_t marker_shift;  // 0, or the first token that moves up when token 6 is no "*"
  uint8_t frequency, date, time, call, my1, ur1, position;
  FrequencyForm frequency_form;
  DateForm date_form;
  TimeForm time_form;
  int16_t year_offset;
};

using F = FrequencyForm;
using D = DateForm;
using T = TimeForm;

constexpr Layout kLayouts[kLayoutCount] = {
    // tokens, marker shift; token of frequency, date, time, call, my1, ur1, position;
    // forms of frequency, date, time; year added.
    {8, 0, 1, 2, 3, 4, 0, 7, 8, F::kMegahertz, D::kHyphens, T::kColon, 0},            // 1
    {9, 7, 1, 2, 3, 5, 4, 8, 9, F::kBand, D::kMonthName, T::kColon, 2000},            // 2
    {8, 0, 5, 1, 2, 6, 4, 7, 8, F::kBand, D::kMonthName, T::kFourDigits, 2000},       // 3
    {8, 6, 1, 2, 3, 5, 4, 7, 8, F::kBand, D::kMonthName, T::kColon, 2000},            // 4
    {6, 0, 1, 2, 3, 5, 4, 6, 6, F::kBand, D::kMonthName, T::kColon, 2000},            // 5
    {9, 0, 1, 3, 4, 6, 5, 8, 9, F::kBand, D::kSlashes, T::kFourDigits, 2000},         // 6
    {8, 0, 4, 1, 2, 5, 3, 7, 8, F::kKilohertz, D::kMonthName, T::kFourDigits, 2000},  // 7
    {9, 0, 1, 3, 4, 5, 6, 8, 9, F::kBand, D::kSlashes, T::kFourDigits, 2000},         // 8
    {8, 0, 4, 1, 2, 5, 6, 7, 8, F::kMegahertz, D::kHyphens, T::kColon, 2000},         // 9
};

constexpr size_t kMarkerToken = 6;
constexpr size_t kSeparatorSpan = 12;  // date and time separators count in this many characters
constexpr size_t kSerialDigits = 3;

// Reads one value after another from a token and keeps the line's verdict: an integer that
// does not fit in 16 bits counts as 0 and makes the line invalid.
class ValueReader {
 public:
  explicit ValueReader(bool& valid) : valid_(valid) {}

  // Integer at the start of `text`, 0 when there is none.
  int16_t Integer(std::string_view text) {
    TextScanner scan(text);
    int16_t value = 0;
    Next(scan, &value);
    return value;
  }

  // The next integer of `scan` into `value`; false, leaving it, when there is none.
  bool Next(TextScanner& scan, int16_t* value) {
    int64_t read;
    if (!scan.ReadInteger(&read)) return false;
    *value = Fit(read);
    return true;
  }

  int16_t Fit(int64_t value) {
    if (FitsInt16(value)) return static_cast<int16_t>(value);
    valid_ = false;
    return 0;
  }

 private:
  bool& valid_;
};

// The token with `separator` turned into blanks within its first 12 characters.
std::string Separated(std::string_view token, char separator) {
  std::string text(token);
  for (size_t i = 0; i < text.size() && i < kSeparatorSpan; ++i) {
    if (text[i] == separator) text[i] = ' ';
  }
  return text;
}

double DecimalNumber(std::string_view text) {
  float value = 0;
  TextScanner(text).ReadFloat(&value);
  return value;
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

// Reads day, month and year into the date fields, then the day number; false when the
// calendar refuses the date.
bool ReadDate(std::string_view token, const Layout& layout, ValueReader& values,
              DateTimeState& date_time) {
  DateFields& date = date_time.date;
  date = DateFields{};
  char separator = layout.date_form == DateForm::kSlashes ? '/' : '-';
  std::string text = Separated(token, separator);
  TextScanner scan(text);
  if (values.Next(scan, &date.day)) {
    bool month_read;
    if (layout.date_form == DateForm::kMonthName) {
      std::string_view name;
      month_read = scan.ReadWord(kMaxTokenLength, &name);
      if (month_read) LookUpMonthName(name, date);
    } else {
      month_read = values.Next(scan, &date.month);
    }
    if (month_read) values.Next(scan, &date.year);
  }
  date.year = values.Fit(int64_t{date.year} + layout.year_offset);
  return Engine::PXDayFromDate(date.month, date.day, date.year, &date_time.day_number) ==
         kPxSuccess;
}

void ReadTime(std::string_view token, TimeForm form, ValueReader& values, int16_t* hours,
              int16_t* minutes) {
  if (form == TimeForm::kFourDigits) {
    *hours = values.Integer(token.substr(0, 2));
    *minutes = values.Integer(token.substr(std::min<size_t>(2, token.size()), 2));
    return;
  }
  std::string text = Separated(token, ':');
  TextScanner scan(text);
  if (values.Next(scan, hours)) values.Next(scan, minutes);
}

}  // namespace

bool ParseLayout(int log_type, std::string_view line, LayoutTarget target) {
  const Layout& layout = kLayouts[log_type - 1];
  if (!line.empty() && line[0] == ';') return false;

  Tokens tokens = SplitTokens(line, layout.tokens);
  if (layout.marker_shift != 0 && tokens[kMarkerToken] != "*") {
    for (size_t number = layout.tokens; number > layout.marker_shift; --number) {
      tokens[number] = tokens[number - 1];
    }
  }
  for (size_t number = 1; number <= layout.tokens; ++number) {
    bool marker = layout.marker_shift != 0 && number == kMarkerToken;
    if (!marker && tokens[number].empty()) return false;
  }

  bool valid = true;
  ValueReader values(valid);
  QsoRecord& qso = target.qso;
  qso.Call = tokens[layout.call];
  qso.Freq = Frequency(tokens[layout.frequency], layout.frequency_form, values);
  if (!ReadDate(tokens[layout.date], layout, values, target.date_time)) valid = false;
  int16_t hours = 0, minutes = 0;
  ReadTime(tokens[layout.time], layout.time_form, values, &hours, &minutes);
  qso.Time = ComposeTimeValue(target.date_time.day_number, hours, minutes, 0);
  if (layout.my1 != 0) qso.my1 = DecimalNumber(tokens[layout.my1]);
  std::string_view position = tokens[layout.position];
  if (layout.ur1 == layout.position) {
    qso.ur1 = values.Integer(position.substr(0, kSerialDigits));
    position.remove_prefix(std::min(kSerialDigits, position.size()));
  } else {
    qso.ur1 = DecimalNumber(tokens[layout.ur1]);
  }
  if (!target.coordinates.Parse(position)) valid = false;
  qso.ur2 = target.coordinates.latitude;
  qso.ur3 = target.coordinates.longitude;
  return valid;
}

}  // namespace zelk

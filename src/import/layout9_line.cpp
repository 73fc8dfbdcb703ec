#include "import/layout9_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "contest/bands.h"
#include "input/line_check.h"
#include "input/tokens.h"
#include "platform/ascii_case.h"
#include "tables/engine.h"

namespace zelk {

namespace {

constexpr char kLineFormat[] = "%02d-%02d-%02d %02d:%02d CW %g %s %03d %03d %s";
constexpr int kImportLayout = 9;
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;
constexpr int kLargestSerial = INT16_MAX;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The field's value without surrounding blanks; empty when the field is missing.
std::string_view Value(const SourceRecord& record, std::string_view name) {
  const std::string* value = record.Find(name);
  return value == nullptr ? std::string_view() : Trimmed(*value);
}

// The field's value as the file writes it, without surrounding blanks; empty when missing.
std::string_view WrittenValue(const SourceRecord& record, std::string_view name) {
  const std::string* value = record.Written(name);
  return value == nullptr ? std::string_view() : Trimmed(*value);
}

// ` (received exchange "001")`: the exchange text for a reason, or nothing when it is empty.
std::string ExchangeShown(const SourceRecord& record, std::string_view field, const char* which) {
  std::string_view exchange = Value(record, field);
  if (exchange.empty()) return "";
  return std::string(" (") + which + " exchange \"" + CutForMessage(exchange) + "\")";
}

int Digits(std::string_view text) {
  int number = 0;
  for (char c : text) number = number * 10 + (c - '0');
  return number;
}

// A whole number of at most nine digits, or none.
std::optional<int> WholeNumber(std::string_view text) {
  if (!AllDigits(text) || text.size() > 9) return std::nullopt;
  return Digits(text);
}

// An RST report of CW: readability 1-5, strength 1-9, tone 1-9 (599, 579).
bool IsRst(std::string_view word) {
  return word.size() == 3 && word[0] >= '1' && word[0] <= '5' && word[1] >= '1' && word[2] >= '1';
}

// The first word of `text` that is all digits, passing over an RST that another number
// follows (599 017 55N37E gives 17). A number of more than 9 digits counts as 999999999,
// which no serial reaches.
std::optional<int> FirstWholeNumber(std::string_view text) {
  std::string_view first;
  for (std::string_view word : ExchangeWords(text)) {
    if (!AllDigits(word)) continue;
    if (first.empty() && IsRst(word)) {
      first = word;
      continue;
    }
    return WholeNumber(word.size() > 9 ? "999999999" : word);
  }
  if (!first.empty()) return WholeNumber(first);
  return std::nullopt;
}

// What each part of the line is built from, filled step by step. Each step that fails adds
// its fault and leaves its part as it was.
struct LineParts {
  int day = 0, month = 0, year = 0, hours = 0, minutes = 0;
  double megahertz = 0;
  std::string call;
  int sent = 0, received = 0;
  FoundPosition position;
  std::vector<ImportFault> faults;

  bool Fault(ImportReason reason, std::string text) {
    faults.push_back({reason, std::move(text)});
    return false;
  }
};

// True when every character of `text` is printable ASCII other than the blank.
bool PrintableWord(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; });
}

bool SelectCall(const SourceRecord& record, LineParts& parts) {
  std::string_view call = Value(record, "CALL");
  if (call.empty()) return parts.Fault(ImportReason::kNoCall, "no call");
  if (!PrintableWord(call)) {
    return parts.Fault(ImportReason::kCallNotACallSign,
                       "call \"" + CutForMessage(call) + "\" is not a call sign");
  }
  if (call.size() > kMaxTokenLength) {
    return parts.Fault(ImportReason::kCallTooLong,
                       "call " + CutForMessage(call) + " is longer than 47 characters");
  }
  parts.call = call;
  UpperCaseAscii(parts.call);
  return true;
}

bool SelectDate(const SourceRecord& record, LineParts& parts) {
  std::string_view date = Value(record, "QSO_DATE");
  if (date.empty()) return parts.Fault(ImportReason::kNoDate, "no date");
  std::string written = CutForMessage(WrittenValue(record, "QSO_DATE"));
  int32_t day_number;
  if (date.size() != 8 || !AllDigits(date) ||
      Engine::PXDayFromDate(static_cast<int16_t>(Digits(date.substr(4, 2))),
                            static_cast<int16_t>(Digits(date.substr(6, 2))),
                            static_cast<int16_t>(Digits(date.substr(0, 4))),
                            &day_number) != kPxSuccess) {
    return parts.Fault(ImportReason::kDateNotADate, "date " + written + " is not a date");
  }
  int year = Digits(date.substr(0, 4));
  if (year < kFirstYear || year > kLastYear) {
    return parts.Fault(ImportReason::kDateOutsideYears,
                       "date " + written + " is not in the years 2000 to 2099");
  }
  parts.year = year;
  parts.month = Digits(date.substr(4, 2));
  parts.day = Digits(date.substr(6, 2));
  return true;
}

bool SelectTime(const SourceRecord& record, LineParts& parts) {
  std::string_view time = Value(record, "TIME_ON");
  if (time.empty()) return parts.Fault(ImportReason::kNoTime, "no time");
  if ((time.size() != 4 && time.size() != 6) || !AllDigits(time) ||
      Digits(time.substr(0, 2)) > 23 || Digits(time.substr(2, 2)) > 59 ||
      (time.size() == 6 && Digits(time.substr(4, 2)) > 59)) {
    return parts.Fault(ImportReason::kTimeNotATime,
                       "time " + CutForMessage(time) + " is not hhmm or hhmmss");
  }
  parts.hours = Digits(time.substr(0, 2));
  parts.minutes = Digits(time.substr(2, 2));
  return true;
}

bool SelectMode(const SourceRecord& record, LineParts& parts) {
  std::string_view mode = Value(record, "MODE");
  std::string upper_mode(mode);
  UpperCaseAscii(upper_mode);
  if (!mode.empty() && upper_mode != "CW") {
    return parts.Fault(ImportReason::kModeNotCw, "mode " + CutForMessage(mode) + " is not CW");
  }
  return true;
}

const ContestBand* BandOfKilohertz(double kilohertz) {
  for (const ContestBand& band : kContestBands) {
    if (kilohertz >= band.low_kilohertz && kilohertz < band.high_kilohertz + 1) return &band;
  }
  return nullptr;
}

bool SelectBand(const SourceRecord& record, const SourceTerms& terms, LineParts& parts) {
  std::string_view frequency = Value(record, "FREQ");
  std::string written = CutForMessage(WrittenValue(record, "FREQ"));
  std::string decimal(frequency);
  std::replace(decimal.begin(), decimal.end(), ',', '.');  // 3,512 from a decimal-comma locale
  double megahertz = 0;
  auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), megahertz);
  if (!decimal.empty() && error == std::errc() && end == decimal.data() + decimal.size()) {
    const ContestBand* band = BandOfKilohertz(megahertz * 1000);
    if (band == nullptr) {
      return parts.Fault(ImportReason::kFrequencyOutsideBands,
                         "frequency " + written + " " + std::string(terms.frequency_unit) +
                             " is not in a contest band");
    }
    parts.megahertz = band->megahertz;
    return true;
  }
  std::string_view band_text = Value(record, "BAND");
  if (band_text.empty()) {
    if (frequency.empty()) {
      return parts.Fault(ImportReason::kNoFrequency, std::string(terms.no_frequency));
    }
    return parts.Fault(ImportReason::kFrequencyNotANumber,
                       "frequency " + written + " is not a number");
  }
  std::string_view metres = band_text;
  if (!metres.empty() && AsciiUpper(metres.back()) == 'M') metres.remove_suffix(1);
  std::optional<int> number = WholeNumber(metres);
  for (const ContestBand& band : kContestBands) {
    if (number && band.metres == *number) {
      parts.megahertz = band.megahertz;
      return true;
    }
  }
  return parts.Fault(ImportReason::kBandOutsideContest,
                     "band " + CutForMessage(band_text) + " is not a contest band");
}

// Which serial a step selects, and where from: `number_field`, else the first whole number of
// `text_field`, else that of `last_field` (when given).
struct SerialSource {
  const char* which;  // "sent"
  const char* number_field;
  const char* text_field;
  std::string_view last_field;
  ImportReason missing;
  ImportReason out_of_range;
};

bool SelectSerial(const SourceRecord& record, const SerialSource& from, int* serial,
                  LineParts& parts) {
  std::optional<int> number = WholeNumber(Value(record, from.number_field));
  if (!number || *number == 0) number = FirstWholeNumber(Value(record, from.text_field));
  if (!number && !from.last_field.empty()) {
    number = FirstWholeNumber(Value(record, from.last_field));
  }
  if (!number) {
    return parts.Fault(from.missing, std::string("no ") + from.which + " serial" +
                                         ExchangeShown(record, from.text_field, from.which));
  }
  if (*number < 1 || *number > kLargestSerial) {
    return parts.Fault(from.out_of_range, std::string(from.which) + " serial " +
                                              std::to_string(*number) + " is not 1 to 32767");
  }
  *serial = *number;
  return true;
}

std::string FormatLine(const LineParts& parts) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, kLineFormat, parts.day, parts.month, parts.year - 2000,
                parts.hours, parts.minutes, parts.megahertz, parts.call.c_str(), parts.sent,
                parts.received, PositionText(parts.position.position).c_str());
  return buffer;
}

}  // namespace

ConvertedRecord ConvertRecord(const SourceRecord& record, const SourceTerms& terms) {
  ConvertedRecord result;
  LineParts parts;
  std::optional<FoundPosition> position = FindPartnerPosition(record);
  // An APP_ field that holds the position may hold the serial too.
  std::string_view exchange_field;
  if (position && position->source == PositionSource::kAppField) exchange_field = position->field;
  SelectCall(record, parts);
  SelectDate(record, parts);
  SelectTime(record, parts);
  SelectMode(record, parts);
  SelectBand(record, terms, parts);
  SelectSerial(record,
               {"sent",
                "STX",
                "STX_STRING",
                {},
                ImportReason::kNoSentSerial,
                ImportReason::kSentSerialOutOfRange},
               &parts.sent, parts);
  SelectSerial(record,
               {"received", "SRX", "SRX_STRING", exchange_field, ImportReason::kNoReceivedSerial,
                ImportReason::kReceivedSerialOutOfRange},
               &parts.received, parts);
  if (!position) {
    parts.Fault(ImportReason::kNoPartnerPosition,
                "no partner position" + ExchangeShown(record, "SRX_STRING", "received"));
  }
  if (!parts.faults.empty()) {
    result.faults = std::move(parts.faults);
    return result;
  }
  parts.position = *position;
  std::string line = FormatLine(parts);

  // The line as zelk will judge it: a line that the check refuses is not written.
  std::string checked = line;
  QsoRecord qso;
  DateTimeState date_time;
  CoordinateParser coordinates;
  LineVerdict verdict = JudgeLine(checked, kImportLayout, {qso, date_time, coordinates});
  if (!verdict.valid()) {
    result.faults.push_back(
        {ImportReason::kRefusedByZelk, "zelk would refuse the line \"" + line +
                                           "\": " + DescribeProblem(verdict.first(), verdict)});
    return result;
  }
  result.converted = true;
  result.line = std::move(line);
  result.source = position->source;
  return result;
}

bool IsCallSign(std::string_view call) {
  return !call.empty() && call.size() <= kMaxTokenLength && PrintableWord(call);
}

std::string JoinedFaults(const std::vector<ImportFault>& faults) {
  std::string text;
  for (const ImportFault& fault : faults) {
    if (!text.empty()) text += "; ";
    text += fault.text;
  }
  return text;
}

std::string DescribeRecord(const SourceRecord& record) {
  std::string_view call = Value(record, "CALL");
  std::string_view date = Value(record, "QSO_DATE");
  std::string_view time = Value(record, "TIME_ON");
  std::string text = call.empty() ? "-" : CutForMessage(call);
  text += ' ';
  if (date.size() == 8 && AllDigits(date)) {
    text += std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
            std::string(date.substr(6, 2));
  } else {
    text += date.empty() ? "-" : CutForMessage(date);
  }
  text += ' ';
  if ((time.size() == 4 || time.size() == 6) && AllDigits(time)) {
    text += std::string(time.substr(0, 2)) + ":" + std::string(time.substr(2, 2));
  } else {
    text += time.empty() ? "-" : CutForMessage(time);
  }
  return text;
}

}  // namespace zelk

#include "log_generator.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "contest/bands.h"
#include "input/layout_table.h"

namespace zelk::bench {

namespace {

constexpr const char* kShapeNames[] = {
    "mixed", "distinct-frequencies", "distinct-calls", "same-call", "one-hour", "backwards"};

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::time_t kStart = 984614400;  // 15 March 2001, 00:00 UTC

// How a line of the mixed log goes wrong, if it does.
enum class Fault { kNone, kComment, kMissingField, kUnknownBand, kBadDate, kZeroSerial };

class Generator {
 public:
  explicit Generator(const LogOptions& options)
      : options_(options), layout_(LayoutOf(options.layout)), random_(options.seed) {
    // Enough calls that a call comes back about four times in a log (a QSO counts as a
    // duplicate of one in the same clock hour of any day).
    long calls = std::max(1000L, options.lines / 4);
    for (long i = 0; i < calls; ++i) call_pool_.push_back(RandomCall());
  }

  bool Write(std::FILE* out) {
    for (long i = 0; i < options_.lines; ++i) {
      std::string line = Line(i);
      line += "\r\n";
      if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
    }
    return std::fflush(out) == 0;
  }

 private:
  uint64_t Next(uint64_t below) { return random_() % below; }

  std::string RandomCall() {
    std::string call;
    call += static_cast<char>('A' + Next(26));
    call += static_cast<char>('A' + Next(26));
    call += static_cast<char>('0' + Next(10));
    for (uint64_t n = 1 + Next(3); n > 0; --n) call += static_cast<char>('A' + Next(26));
    return call;
  }

  // A call of its own for every QSO number.
  static std::string NumberedCall(long i) {
    std::string call;
    call += static_cast<char>('A' + i % 26);
    call += static_cast<char>('A' + i / 26 % 26);
    call += static_cast<char>('0' + i / 676 % 10);
    for (long rest = i / 6760; call.size() < 6 || rest > 0; rest /= 26) {
      call += static_cast<char>('A' + rest % 26);
    }
    return call;
  }

  std::string Call(long i) {
    switch (options_.shape) {
      case LogShape::kDistinctCalls:
        return NumberedCall(i);
      case LogShape::kSameCall:
        return "OK1XYZ";
      default:
        break;
    }
    if (Next(500) == 0) return "ZELK";
    // A call worked a few QSOs ago again: within the hour, so a duplicate.
    if (Next(33) == 0 && !recent_.empty()) return recent_[Next(recent_.size())];
    std::string call = call_pool_[Next(call_pool_.size())];
    if (recent_.size() < 8) {
      recent_.push_back(call);
    } else {
      recent_[Next(8)] = call;
    }
    return call;
  }

  std::time_t QsoTime(long i) {
    switch (options_.shape) {
      case LogShape::kOneHour:
        return kStart + 12 * 3600 + static_cast<std::time_t>(Next(3600));
      case LogShape::kBackwards:
        return kStart + static_cast<std::time_t>(options_.lines - i) * 15;
      default:
        clock_ += static_cast<std::time_t>(Next(30));
        return clock_;
    }
  }

  std::string FrequencyText(long i, Fault fault) {
    char text[32];
    bool distinct = options_.shape == LogShape::kDistinctFrequencies;
    if (distinct) {
      band_ = static_cast<int>(i % kBandCount);
    } else if (Next(25) == 0) {
      band_ = static_cast<int>(Next(kBandCount));
    }
    if (!distinct && Next(10) == 0) offset_ = static_cast<int>(Next(19)) - 9;
    const ContestBand& band = kContestBands[band_];
    switch (layout_.frequency_form) {
      case FrequencyForm::kBand:
        std::snprintf(text, sizeof text, "%d", fault == Fault::kUnknownBand ? 17 : band.metres);
        break;
      case FrequencyForm::kMegahertz:
        if (fault == Fault::kUnknownBand) {
          std::snprintf(text, sizeof text, "5.0");
        } else if (distinct) {
          // Spread over the band's window by the golden ratio, so that every value is new.
          double fraction = static_cast<double>(i) * 0.6180339887498949;
          fraction -= static_cast<double>(static_cast<long>(fraction));
          std::snprintf(text, sizeof text, "%.7f", band.megahertz - 0.0099 + 0.0198 * fraction);
        } else {
          std::snprintf(text, sizeof text, "%.3f", band.megahertz + offset_ / 1000.0);
        }
        break;
      case FrequencyForm::kKilohertz: {
        int span = band.high_kilohertz - band.low_kilohertz + 1;
        int khz = distinct ? band.low_kilohertz + static_cast<int>(i / kBandCount % span)
                           : band.low_kilohertz + (offset_ + 9) * 7 % span;
        std::snprintf(text, sizeof text, "%d", fault == Fault::kUnknownBand ? 5000 : khz);
        break;
      }
    }
    return text;
  }

  std::string DateText(const std::tm& when, Fault fault) {
    int day = fault == Fault::kBadDate ? 31 : when.tm_mday;
    int month = fault == Fault::kBadDate ? 4 : when.tm_mon + 1;
    // As the layout reads it back: two digits where it adds 2000, else the whole year.
    const int year = when.tm_year + 1900 - layout_.year_offset;
    const int year_digits = layout_.year_offset != 0 ? 2 : 4;
    char text[32];
    switch (layout_.date_form) {
      case DateForm::kHyphens:
        std::snprintf(text, sizeof text, "%02d-%02d-%0*d", day, month, year_digits, year);
        break;
      case DateForm::kMonthName:
        std::snprintf(text, sizeof text, "%02d-%s-%0*d", day, kMonths[month - 1], year_digits,
                      year);
        break;
      case DateForm::kSlashes:
        std::snprintf(text, sizeof text, "%02d/%02d/%0*d", day, month, year_digits, year);
        break;
    }
    return text;
  }

  std::string PositionText(bool out_of_range) {
    int latitude = static_cast<int>(Next(90));
    int longitude = static_cast<int>(Next(180));
    if (out_of_range) {
      if (Next(2) == 0) {
        latitude = 91 + static_cast<int>(Next(30));
      } else {
        longitude = 181 + static_cast<int>(Next(60));
      }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d%c%d%c", latitude, Next(2) == 0 ? 'N' : 'S', longitude,
                  Next(3) == 0 ? 'W' : (Next(2) == 0 ? 'E' : 'O'));
    return text;
  }

  std::string Line(long i) {
    bool mixed = options_.shape == LogShape::kMixed;
    Fault fault = Fault::kNone;
    if (mixed && Next(50) == 0) fault = static_cast<Fault>(1 + Next(5));
    if (fault == Fault::kComment) return "; QSY, band conditions poor";
    std::time_t when = QsoTime(i);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char time_text[16];
    std::snprintf(time_text, sizeof time_text,
                  layout_.time_form == TimeForm::kColon ? "%02d:%02d" : "%02d%02d", parts.tm_hour,
                  parts.tm_min);
    char sent[16], received[16];
    std::snprintf(sent, sizeof sent, "%03ld", i % 9999 + 1);
    std::snprintf(received, sizeof received, "%03d",
                  fault == Fault::kZeroSerial ? 0 : 1 + static_cast<int>(Next(999)));
    std::string frequency = FrequencyText(i, fault);
    std::string date = DateText(parts, fault);
    std::string call = Call(i);
    std::string position = PositionText(mixed && Next(30) == 0);

    std::string line;
    for (size_t number = 1; number <= TokenCount(layout_); ++number) {
      const Field field = FieldOf(layout_, number);
      if (field == Field::kPosition && fault == Fault::kMissingField) break;
      // The marker in half the lines.
      if (field == Field::kMarker && Next(2) == 0) continue;
      if (!line.empty()) line += ' ';
      switch (field) {
        case Field::kFrequency:
          line += frequency;
          break;
        case Field::kDate:
          line += date;
          break;
        case Field::kTime:
          line += time_text;
          break;
        case Field::kSentSerial:
          line += sent;
          break;
        case Field::kCall:
          line += call;
          break;
        case Field::kReceivedSerial:
          line += received;
          break;
        case Field::kPosition:
          line += position;
          break;
        case Field::kSerialAndPosition:
          line += received;
          if (fault != Fault::kMissingField) line += position;
          break;
        case Field::kMode:
          line += "CW";
          break;
        case Field::kMarker:
          line += "*";
          break;
        case Field::kRst:
        case Field::kIgnored:
          line += "599";
          break;
      }
    }
    return line;
  }

  LogOptions options_;
  const LayoutRow& layout_;
  std::mt19937_64 random_;
  std::vector<std::string> call_pool_;
  std::vector<std::string> recent_;
  std::time_t clock_ = kStart;
  int band_ = 1;
  int offset_ = 0;
};

}  // namespace

std::string_view ShapeName(LogShape shape) {
  return kShapeNames[static_cast<int>(shape)];
}

std::optional<LogShape> ShapeFromName(std::string_view name) {
  for (LogShape shape : kAllShapes) {
    if (ShapeName(shape) == name) return shape;
  }
  return std::nullopt;
}

bool WriteLog(std::FILE* out, const LogOptions& options) {
  if (!IsLogType(options.layout)) return false;
  return Generator(options).Write(out);
}

}  // namespace zelk::bench

#include "run/console_reporter.h"

#include <algorithm>

#include "platform/number_text.h"

namespace zelk {

namespace {
constexpr char kCannotBeFound[] = "File %s cannot be found.\n";
// A log can have a great many skipped lines and warnings: their texts are built by hand, byte
// for byte as printf writes the formats "Skip because of invalid data. Line(s):\n%3d, ",
// "%3d, " and kCoordinateWarning.
constexpr std::string_view kSkipHeading = "Skip because of invalid data. Line(s):\n";
constexpr std::string_view kSkipEntryEnd = ", ";
constexpr char kCoordinateWarning[] = "Warning: invalid coordinates (%s) in line %d\n";
constexpr std::string_view kWarningStart = "Warning: invalid coordinates (";
constexpr std::string_view kWarningMiddle = ") in line ";
constexpr int32_t kSkipRowLength = 10;
// Coordinate texts up to this length are written in one piece with their warning.
constexpr size_t kShortCoordinateText = 64;

char* Append(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}
}  // namespace

void ConsoleReporter::LogMissing(const std::string& name) {
  std::fprintf(console_, kCannotBeFound, name.c_str());
}

void ConsoleReporter::SkippedLine(int32_t line_number, std::string_view /*line*/,
                                  const LineVerdict& /*verdict*/) {
  char buffer[kSkipHeading.size() + 1 + kNumberTextCapacity + kSkipEntryEnd.size()];
  char* out = buffer;
  if (skip_column_ == 0) {
    out = Append(out, kSkipHeading);
    skip_column_ = 1;
  } else if (skip_column_ > kSkipRowLength) {
    *out++ = '\n';
    skip_column_ = 1;
  }
  out = AppendIntegerField<3>(out, line_number);
  out = Append(out, kSkipEntryEnd);
  std::fwrite(buffer, 1, static_cast<size_t>(out - buffer), console_);
  ++skip_column_;
}

void ConsoleReporter::CoordinateWarning(int32_t line_number, const std::string& coordinate_text,
                                        std::string_view /*position*/, const QsoRecord& /*qso*/) {
  EndSkipList();
  // As "%s" writes it: up to a NUL byte.
  const std::string_view text(coordinate_text.c_str());
  if (text.size() > kShortCoordinateText) {
    std::fprintf(console_, kCoordinateWarning, coordinate_text.c_str(), line_number);
    return;
  }
  char buffer[kWarningStart.size() + kShortCoordinateText + kWarningMiddle.size() +
              kNumberTextCapacity + 1];
  char* out = Append(buffer, kWarningStart);
  out = Append(out, text);
  out = Append(out, kWarningMiddle);
  out = AppendInteger(out, line_number);
  *out++ = '\n';
  std::fwrite(buffer, 1, static_cast<size_t>(out - buffer), console_);
}

void ConsoleReporter::EndSkipList() {
  if (skip_column_ != 0) std::fputc('\n', console_);
  skip_column_ = 0;
}

}  // namespace zelk

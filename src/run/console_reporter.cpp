#include "run/console_reporter.h"

namespace zelk {

namespace {
constexpr char kCannotBeFound[] = "File %s cannot be found.\n";
constexpr char kSkipHeading[] = "Skip because of invalid data. Line(s):\n%3d, ";
constexpr char kSkipEntry[] = "%3d, ";
constexpr char kCoordinateWarning[] = "Warning: invalid coordinates (%s) in line %d\n";
constexpr int32_t kSkipRowLength = 10;
}  // namespace

void ConsoleReporter::LogMissing(const std::string& name) {
  std::fprintf(console_, kCannotBeFound, name.c_str());
}

void ConsoleReporter::SkippedLine(int32_t line_number, std::string_view /*line*/,
                                  const LineVerdict& /*verdict*/) {
  if (skip_column_ == 0) {
    std::fprintf(console_, kSkipHeading, line_number);
    skip_column_ = 2;
    return;
  }
  if (skip_column_ > kSkipRowLength) {
    std::fputs("\n", console_);
    skip_column_ = 1;
  }
  std::fprintf(console_, kSkipEntry, line_number);
  ++skip_column_;
}

void ConsoleReporter::CoordinateWarning(int32_t line_number, const std::string& coordinate_text,
                                        std::string_view /*position*/, const QsoRecord& /*qso*/) {
  EndSkipList();
  std::fprintf(console_, kCoordinateWarning, coordinate_text.c_str(), line_number);
}

void ConsoleReporter::EndSkipList() {
  if (skip_column_ != 0) std::fputs("\n", console_);
  skip_column_ = 0;
}

}  // namespace zelk

#include "run/console_reporter.h"

#include <gtest/gtest.h>

#include "support/captured_console.h"

namespace zelk {
namespace {

TEST(ConsoleReporterTest, SkipListAndWarningShareTheConsole) {
  testing::CapturedConsole console;
  ConsoleReporter reporter(console.file());
  LineVerdict bad;
  bad.Add({LineFault::kComment, {}, ";", 0, 0});
  reporter.SkippedLine(1, ";", bad);
  reporter.SkippedLine(12, ";", bad);
  reporter.CoordinateWarning(13, "95n23o", "95N23E", QsoRecord{});
  reporter.SkippedLine(14, ";", bad);
  reporter.EndSkipList();
  reporter.EndSkipList();  // no row open: nothing
  reporter.LogMissing("ZELK.IN");
  EXPECT_EQ(console.Text(),
            "Skip because of invalid data. Line(s):\n"
            "  1,  12, \n"
            "Warning: invalid coordinates (95n23o) in line 13\n"
            "Skip because of invalid data. Line(s):\n"
            " 14, \n"
            "File ZELK.IN cannot be found.\n");
}

TEST(ConsoleReporterTest, SkipListRowsHoldTenNumbers) {
  testing::CapturedConsole console;
  ConsoleReporter reporter(console.file());
  LineVerdict bad;
  bad.Add({LineFault::kComment, {}, ";", 0, 0});
  for (int32_t line_number = 1; line_number <= 21; ++line_number) {
    reporter.SkippedLine(line_number, ";", bad);
  }
  EXPECT_EQ(console.Text(),
            "Skip because of invalid data. Line(s):\n"
            "  1,   2,   3,   4,   5,   6,   7,   8,   9,  10, \n"
            " 11,  12,  13,  14,  15,  16,  17,  18,  19,  20, \n"
            " 21, ");
}

}  // namespace
}  // namespace zelk

#include "run/console_reporter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

// The console as printf writes it with the reporter's formats, for a run of skipped lines and
// warnings: line numbers of any size and sign, coordinate texts of any length.
std::string PrintedConsole(const std::vector<int32_t>& line_numbers,
                           const std::vector<std::string>& warnings) {
  std::string text;
  char buffer[512];
  int column = 0;
  for (size_t i = 0; i < line_numbers.size(); ++i) {
    if (!warnings[i].empty()) {
      if (column != 0) text += "\n";
      column = 0;
      std::snprintf(buffer, sizeof buffer, "Warning: invalid coordinates (%s) in line %d\n",
                    warnings[i].c_str(), line_numbers[i]);
    } else if (column == 0) {
      std::snprintf(buffer, sizeof buffer, "Skip because of invalid data. Line(s):\n%3d, ",
                    line_numbers[i]);
      column = 2;
    } else {
      if (column > 10) {
        text += "\n";
        column = 1;
      }
      std::snprintf(buffer, sizeof buffer, "%3d, ", line_numbers[i]);
      ++column;
    }
    text += buffer;
  }
  return text;
}

TEST(ConsoleReporterTest, WritesNumbersAndTextsAsPrintfDoes) {
  std::vector<int32_t> line_numbers = {0,      1,       9,         10,       99,      100,
                                       999,    1000,    -1,        -9,       -10,     -99,
                                       -100,   12345,   99999999,  INT_MAX,  INT_MIN, INT_MIN + 1,
                                       100000, 1000000, 123456789, -1000000, 7,       42};
  std::vector<std::string> warnings(line_numbers.size());
  warnings[3] = "95n23o";
  warnings[8] = "-0n-5o";
  warnings[15] = "x";
  warnings[16] = std::string(300, 'n');  // longer than any buffer of the reporter
  warnings[17] = "12n34";
  std::mt19937 random(2026);
  for (int i = 0; i < 5000; ++i) {
    const int magnitude = static_cast<int>(random() % 10);
    line_numbers.push_back(static_cast<int32_t>(random() % (uint32_t{1} << (3 * magnitude + 1))) *
                           (random() % 8 == 0 ? -1 : 1));
    std::string warning;
    if (random() % 5 == 0) {
      warning.resize(1 + random() % 70);
      for (char& c : warning) c = static_cast<char>('0' + random() % 60);
    }
    warnings.push_back(warning);
  }
  warnings.back() = std::string("95n") + '\0' + "23o";  // "%s" ends at the NUL
  testing::CapturedConsole console;
  ConsoleReporter reporter(console.file());
  LineVerdict bad;
  bad.Add({LineFault::kComment, {}, ";", 0, 0});
  for (size_t i = 0; i < line_numbers.size(); ++i) {
    if (warnings[i].empty()) {
      reporter.SkippedLine(line_numbers[i], ";", bad);
    } else {
      reporter.CoordinateWarning(line_numbers[i], warnings[i], "", QsoRecord{});
    }
  }
  EXPECT_EQ(console.Text(), PrintedConsole(line_numbers, warnings));
}

}  // namespace
}  // namespace zelk

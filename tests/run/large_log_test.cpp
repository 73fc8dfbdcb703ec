// Counters do not wrap: a log of more than 32,767 lines keeps its numbering, its key order,
// its band changes and its statistics.

#include <gtest/gtest.h>

#include <string>

#include "support/generated_log.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::RunZelk;
using testing::TempFolder;
using testing::WithoutElapsedTime;

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(LargeLogTest, CountsPast32767) {
  TempFolder folder;
  folder.Write("ZELK.IN", testing::GeneratedLog(40000) + "bad line\nbad line\nbad line\n");
  testing::ZelkRun run = RunZelk(folder.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(WithoutElapsedTime(run.console),
            "\nZELK log maker v1.1\n\nReading ZELK.IN file...\n"
            "Skip because of invalid data. Line(s):\n40001, 40002, 40003, \n"
            "Printing log to ZELK.OUT file...\nSkipped lines 3, warnings 0.\n"
            "Elapsed time: MM:SS\n\nZELK log maker v1.1\n");
  const std::string output = folder.Read("ZELK.OUT");
  EXPECT_NE(output.find("   valid QSOs:   6667   6667   6667   6667   6666   6666  40000\r\n"),
            std::string::npos);
  EXPECT_NE(output.find("Total number of band changes:   39999\r\n"), std::string::npos);
  // The listing in the order of the running number, the last QSO last.
  const std::string header =
      "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\r\n";
  const size_t listing = output.find(header);
  ASSERT_NE(listing, std::string::npos);
  const std::string first_lines =
      "01-03-01  00:00 CW    1.8 X0AA             001  001 0n0o          66     \r\n"
      "02-03-01  00:01 CW    3.5 X1AA             002  002 1n1o          64   1 \r\n";
  EXPECT_EQ(output.substr(listing + header.size(), first_lines.size()), first_lines);
  EXPECT_NE(output.find("16-03-01  18:39 CW   14.0 X39999AA        40000  040 39n39o        20 "
                        "39999\r\n\r\n\r\n-------------------------------\r\n"),
            std::string::npos);
  EXPECT_EQ(CountOf(output, " CW "), 40000u);
}

}  // namespace
}  // namespace zelk

// zelk-check under an address-space limit: with --format=json every line it writes stays a
// JSON object, the last one saying that memory ran out.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/address_sanitizer.h"
#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::RunProgramSplit;
using testing::SplitRun;
using testing::TempFolder;

// A log of layout 1 with `lines` good QSOs of one day, each with a call of its own.
std::string GoodLog(int lines) {
  std::string log;
  char line[96];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "14.0 01-04-2001 %02d:%02d X%dAA 599 599 %03d 55N37E\n",
                  i / 60 % 24, i % 60, i, 1 + i % 999);
    log += line;
  }
  return log;
}

SplitRun CheckUnder(const TempFolder& folder, long kibibytes) {
  return RunProgramSplit(ZELK_CHECK_BINARY, folder.path(), "--format=json /c:n0call big.log",
                         "ulimit -v " + std::to_string(kibibytes) + " && ");
}

TEST(CheckOutOfMemoryTest, JsonStaysJsonToTheLastLine) {
#ifdef ZELK_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
#endif
  TempFolder folder;
  folder.Write("big.log", GoodLog(100));
  long base = 0;  // the smallest limit, in steps of 1 MiB, under which a small log is checked
  for (long limit = 1024; limit <= 1024 * 1024 && base == 0; limit += 1024) {
    if (CheckUnder(folder, limit).exit_code == 0) base = limit;
  }
  ASSERT_GT(base, 0);
  // 300,000 QSOs need far more than 16 MiB above what a small log needs.
  folder.Write("big.log", GoodLog(300000));
  const SplitRun run = CheckUnder(folder, base + 16 * 1024);
  EXPECT_EQ(run.exit_code, 4);
  std::istringstream lines(run.out);
  std::string line, last;
  while (std::getline(lines, line)) {
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    last = line;
  }
  EXPECT_EQ(last, R"({"error":"not enough memory for this log"})");
  EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zelk

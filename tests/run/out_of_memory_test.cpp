// Out of memory is an error, not a crash: the real binary under an address-space limit.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/address_sanitizer.h"
#include "support/generated_log.h"
#include "support/limited_run.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::FolderEntries;
using testing::GeneratedLog;
using testing::RunZelkLimited;
using testing::TempFolder;
using testing::WithoutElapsedTime;

constexpr char kBanner[] = "\nZELK log maker v1.1\n\n";
constexpr char kEnding[] =
    "Not enough memory for this log.\nSkipped lines 0, warnings 0.\nElapsed time: MM:SS\n\n"
    "ZELK log maker v1.1\n";

constexpr char kSmallLogLines = 100;

// The smallest address-space limit, in steps of 1 MiB, under which a small log is converted;
// what the program and its libraries need however small the log.
rlim_t SmallestLimitThatWrites() {
  TempFolder folder;
  folder.Write("ZELK.IN", GeneratedLog(kSmallLogLines));
  for (rlim_t limit = rlim_t{1} << 20; limit <= rlim_t{1} << 30; limit += rlim_t{1} << 20) {
    if (RunZelkLimited(folder.path(), {}, {RLIMIT_AS, limit}).exit_code == 0) return limit;
    std::remove(folder.File("ZELK.OUT").c_str());
  }
  return 0;
}

class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ZELK_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
#endif
    base_ = SmallestLimitThatWrites();
    ASSERT_GT(base_, 0u);
  }

  rlim_t base_ = 0;
};

TEST_F(OutOfMemoryTest, AHugeLogEndsWithTheMessageAndCloseDown) {
  TempFolder folder;
  // 300,000 QSOs need far more than 16 MiB above what a small log needs.
  folder.Write("ZELK.IN", "bad line\n" + GeneratedLog(300000));
  testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_AS, base_ + (rlim_t{16} << 20)});
  EXPECT_EQ(run.exit_code, 4);
  // The open row of the skip list is ended before the message.
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading ZELK.IN file...\nSkip because of invalid data. Line(s):\n  1, \n"
                "Not enough memory for this log.\nSkipped lines 1, warnings 0.\n"
                "Elapsed time: MM:SS\n\nZELK log maker v1.1\n");
  EXPECT_EQ(FolderEntries(folder.path()), std::set<std::string>{"ZELK.IN"});
}

// Memory may run out in any phase, writing the output file included: every limit below
// what the log needs gives the message and no file, and never a crash.
TEST_F(OutOfMemoryTest, EveryLimitGivesAWholeSubmissionOrNone) {
  TempFolder reference;
  const std::string log = GeneratedLog(kSmallLogLines);
  reference.Write("ZELK.IN", log);
  ASSERT_EQ(RunZelkLimited(reference.path(), {}, {RLIMIT_AS, base_}).exit_code, 0);
  const std::string whole = reference.Read("ZELK.OUT");

  int out_of_memory = 0, written = 0, phases_reached = 0;
  for (rlim_t limit = base_ - (rlim_t{2} << 20); limit <= base_; limit += rlim_t{64} << 10) {
    TempFolder folder;
    folder.Write("ZELK.IN", log);
    testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_AS, limit});
    if (run.exit_code == 127) continue;  // the program's libraries did not fit
    const std::string console = WithoutElapsedTime(run.console);
    if (run.exit_code == 0) {
      ++written;
      EXPECT_EQ(folder.Read("ZELK.OUT"), whole) << limit;
      continue;
    }
    ++out_of_memory;
    if (console.find("Printing log to ZELK.OUT file...\n") != std::string::npos) ++phases_reached;
    EXPECT_EQ(run.exit_code, 4) << limit << console;
    EXPECT_EQ(console.rfind(kBanner, 0), 0u) << limit << console;
    ASSERT_GE(console.size(), sizeof kEnding - 1) << limit << console;
    EXPECT_EQ(console.substr(console.size() - (sizeof kEnding - 1)), kEnding) << limit << console;
    EXPECT_EQ(FolderEntries(folder.path()), std::set<std::string>{"ZELK.IN"}) << limit;
  }
  EXPECT_GT(out_of_memory, 0);
  EXPECT_GT(written, 0);
  RecordProperty("limits_out_of_memory_while_writing", phases_reached);
}

}  // namespace
}  // namespace zelk

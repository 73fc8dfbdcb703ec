// Out of memory is an error, not a crash: the real binary under an address-space limit.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/generated_log.h"
#include "support/limited_run.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_ADDRESS_SANITIZER 1
#endif
#endif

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

class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ZELK_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
#endif
  }
};

TEST_F(OutOfMemoryTest, AHugeLogEndsWithTheMessageAndCloseDown) {
  TempFolder folder;
  folder.Write("ZELK.IN", "bad line\n" + GeneratedLog(300000));
  testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_AS, rlim_t{32} << 20});
  EXPECT_EQ(run.exit_code, 4);
  // The open row of the skip list is ended before the message.
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading ZELK.IN file...\nSkip because of invalid data. Line(s):\n  1, \n"
                "Not enough memory for this log.\nSkipped lines 1, warnings 0.\n"
                "Elapsed time: MM:SS\n\nZELK log maker v1.1\n");
  EXPECT_EQ(FolderEntries(folder.path()), std::set<std::string>{"ZELK.IN"});
}

// Memory may run out in any phase, writing the output file included: every limit gives a
// whole submission or none, and never a crash.
TEST_F(OutOfMemoryTest, EveryLimitGivesAWholeSubmissionOrNone) {
  TempFolder reference;
  const std::string log = GeneratedLog(500);
  reference.Write("ZELK.IN", log);
  ASSERT_EQ(RunZelkLimited(reference.path(), {}, {RLIMIT_AS, RLIM_INFINITY}).exit_code, 0);
  const std::string whole = reference.Read("ZELK.OUT");

  int out_of_memory = 0, written = 0;
  for (rlim_t kib = 4096; kib <= 16384; kib += 256) {
    TempFolder folder;
    folder.Write("ZELK.IN", log);
    testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_AS, kib << 10});
    if (run.exit_code == 127) continue;  // the program's libraries did not fit
    const std::string console = WithoutElapsedTime(run.console);
    if (run.exit_code == 0) {
      ++written;
      EXPECT_EQ(folder.Read("ZELK.OUT"), whole) << kib;
      continue;
    }
    ++out_of_memory;
    EXPECT_EQ(run.exit_code, 4) << kib << console;
    EXPECT_EQ(console.rfind(kBanner, 0), 0u) << kib << console;
    ASSERT_GE(console.size(), sizeof kEnding - 1) << kib << console;
    EXPECT_EQ(console.substr(console.size() - (sizeof kEnding - 1)), kEnding) << kib << console;
    EXPECT_EQ(FolderEntries(folder.path()), std::set<std::string>{"ZELK.IN"}) << kib;
  }
  EXPECT_GT(out_of_memory, 0);
  EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace zelk

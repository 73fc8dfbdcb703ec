// A submission appears whole or not at all: failed writes through the real binary.

#include "report/report_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "support/generated_log.h"
#include "support/limited_run.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::FolderEntries;
using testing::FolderSnapshot;
using testing::GeneratedLog;
using testing::RunZelk;
using testing::RunZelkLimited;
using testing::TempFolder;
using testing::WithoutElapsedTime;

constexpr char kLogLine[] = "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n";

std::string UnableToWrite(const std::string& name) {
  return "\nZELK log maker v1.1\n\nReading ZELK.IN file...\nPrinting log to " + name +
         " file...\nUnable to write " + name +
         " file.\nSkipped lines 0, warnings 0.\nElapsed time: MM:SS\n\nZELK log maker v1.1\n";
}

TEST(ReportWriterTest, AFileSizeLimitEndsWithUnableToWrite) {
  // The sheet alone is longer than the limit; the limit's signal must not end the run.
  for (rlim_t limit : {rlim_t{0}, rlim_t{1024}, rlim_t{100000}}) {
    TempFolder folder;
    const std::string log = GeneratedLog(2000);
    folder.Write("ZELK.IN", log);
    testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_FSIZE, limit});
    EXPECT_EQ(run.exit_code, 3) << limit;
    EXPECT_EQ(WithoutElapsedTime(run.console), UnableToWrite("ZELK.OUT")) << limit;
    EXPECT_EQ(FolderEntries(folder.path()), std::set<std::string>{"ZELK.IN"}) << limit;
    EXPECT_EQ(folder.Read("ZELK.IN"), log);
  }
}

// Whatever stands under the output's name, in any case, is refused and left as it was: a
// folder, a link to a file of the user's (never followed into an overwrite), a dangling link.
TEST(ReportWriterTest, NeverWritesOverOrThroughAnEntry) {
  struct Case {
    const char* name;
    void (*make)(const TempFolder& folder);
    const char* arguments;
    const char* shown;
  } cases[] = {
      {"folder",
       [](const TempFolder& f) {
         ASSERT_EQ(mkdir(f.File("ZELK.OUT").c_str(), 0777), 0);
         f.Write("ZELK.OUT/inside", "theirs");
       },
       "", "ZELK.OUT"},
      {"folder named as the option",
       [](const TempFolder& f) { ASSERT_EQ(mkdir(f.File("out").c_str(), 0777), 0); }, "/o:out",
       "OUT"},
      {"link to a file",
       [](const TempFolder& f) {
         f.Write("mine.txt", "my own\r\nfile");
         ASSERT_EQ(symlink("mine.txt", f.File("ZELK.OUT").c_str()), 0);
       },
       "", "ZELK.OUT"},
      {"lower-case link to a file",
       [](const TempFolder& f) {
         f.Write("mine.txt", "my own\r\nfile");
         ASSERT_EQ(symlink("mine.txt", f.File("zelk.out").c_str()), 0);
       },
       "", "ZELK.OUT"},
      {"dangling link",
       [](const TempFolder& f) { ASSERT_EQ(symlink("gone.txt", f.File("ZELK.OUT").c_str()), 0); },
       "", "ZELK.OUT"},
      {"link in a folder",
       [](const TempFolder& f) {
         ASSERT_EQ(mkdir(f.File("out").c_str(), 0777), 0);
         ASSERT_EQ(symlink("../ZELK.IN", f.File("out/result.txt").c_str()), 0);
       },
       "'/o:out\\result.txt'", "OUT\\RESULT.TXT"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("ZELK.IN", kLogLine);
    c.make(folder);
    const std::string before = FolderSnapshot(folder.path());
    testing::ZelkRun run = RunZelk(folder.path(), c.arguments);
    EXPECT_EQ(run.exit_code, 3) << c.name;
    EXPECT_EQ(WithoutElapsedTime(run.console),
              std::string("\nZELK log maker v1.1\n\nReading ZELK.IN file...\nPrinting log to ") +
                  c.shown + " file...\nFile " + c.shown +
                  " already exist. Please choise other filename.\n"
                  "Skipped lines 0, warnings 0.\nElapsed time: MM:SS\n\nZELK log maker v1.1\n")
        << c.name;
    EXPECT_EQ(FolderSnapshot(folder.path()), before) << c.name;
  }
}

// A run killed at any moment leaves the whole submission or none: never a cut file, never a
// temporary. The kills are spread over the second half of the time that a whole run takes,
// where the writing comes.
TEST(ReportWriterTest, AKilledRunLeavesAWholeSubmissionOrNone) {
  const std::string log = GeneratedLog(20000);
  TempFolder reference;
  reference.Write("ZELK.IN", log);
  // The fastest of three whole runs, so that a run slowed by a busy machine does not put every
  // kill after the end of the runs that follow.
  auto whole_run = std::chrono::microseconds::max();
  for (int run = 0; run < 3; ++run) {
    std::remove(reference.File("ZELK.OUT").c_str());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunZelkLimited(reference.path(), {}, {RLIMIT_FSIZE, RLIM_INFINITY}).exit_code, 0);
    whole_run = std::min(whole_run, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - start));
  }
  const std::string whole = reference.Read("ZELK.OUT");
  int killed = 0;
  for (int twentieths = 10; twentieths <= 20; ++twentieths) {
    TempFolder folder;
    folder.Write("ZELK.IN", log);
    testing::ZelkRun run = RunZelkLimited(folder.path(), {}, {RLIMIT_FSIZE, RLIM_INFINITY},
                                          whole_run * twentieths / 20);
    if (run.exit_code == 128 + SIGKILL) ++killed;
    std::set<std::string> left = FolderEntries(folder.path());
    if (left.count("ZELK.OUT") != 0) {
      const std::string left_file = folder.Read("ZELK.OUT");
      EXPECT_TRUE(left_file == whole)
          << twentieths << ": " << left_file.size() << " of " << whole.size() << " bytes";
      left.erase("ZELK.OUT");
    }
    EXPECT_EQ(left, std::set<std::string>{"ZELK.IN"}) << twentieths;
  }
  EXPECT_GT(killed, 0);
}

// A file system of 64 KiB, mounted on a folder for as long as the object lives.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& folder) : folder_(folder) {
    mounted_ = geteuid() == 0 && mkdir(folder.c_str(), 0777) == 0 &&
               mount("zelk-test", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST(ReportWriterTest, AFullDiskEndsWithUnableToWrite) {
  TempFolder folder;
  SmallFileSystem out(folder.File("out"));
  if (!out.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
  folder.Write("ZELK.IN", GeneratedLog(2000));
  testing::ZelkRun run =
      RunZelkLimited(folder.path(), {"/o:out\\zelk.out"}, {RLIMIT_FSIZE, RLIM_INFINITY});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(WithoutElapsedTime(run.console), UnableToWrite("OUT\\ZELK.OUT"));
  EXPECT_TRUE(FolderEntries(folder.File("out")).empty());
  // With room enough, the same run writes the whole file.
  testing::ZelkRun roomy = RunZelkLimited(folder.path(), {}, {RLIMIT_FSIZE, RLIM_INFINITY});
  EXPECT_EQ(roomy.exit_code, 0) << roomy.console;
  EXPECT_NE(folder.Read("ZELK.OUT").find("X1999AA"), std::string::npos);
}

}  // namespace
}  // namespace zelk

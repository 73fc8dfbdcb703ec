#include "run/run.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::RunZelk;
using testing::TempFolder;
using testing::WithoutElapsedTime;

constexpr char kLogLine[] = "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n";
constexpr char kBanner[] = "\nZELK log maker v1.1\n\n";
constexpr char kClosing[] = "Elapsed time: MM:SS\n\nZELK log maker v1.1\n";

TEST(RunTest, WithoutLogEndsWithCodeTwo) {
  TempFolder folder;
  testing::ZelkRun run = RunZelk(folder.path());
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading ZELK.IN file...\nFile ZELK.IN cannot be found.\n"
                "Skipped lines 0, warnings 0.\n" +
                kClosing);
  EXPECT_FALSE(folder.Exists("ZELK.OUT"));
}

TEST(RunTest, EndsAnOpenSkipListBeforePrinting) {
  TempFolder folder;
  folder.Write("ZELK.IN", std::string(kLogLine) + "bad line\n");
  testing::ZelkRun run = RunZelk(folder.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading ZELK.IN file...\nSkip because of invalid data. Line(s):\n  2, \n"
                "Printing log to ZELK.OUT file...\nSkipped lines 1, warnings 0.\n" +
                kClosing);
  EXPECT_TRUE(folder.Exists("ZELK.OUT"));
}

TEST(RunTest, LeavesFilesNamedLikeTablesAlone) {
  const char* const names[] = {"database.DB", "database.PX", "doubles.DB",
                               "doubles.PX",  "jumps.DB",    "jumps.PX"};
  for (bool with_log : {true, false}) {
    TempFolder folder;
    for (const char* name : names) folder.Write(name, std::string("mine ") + name);
    if (with_log) folder.Write("ZELK.IN", kLogLine);
    EXPECT_EQ(RunZelk(folder.path()).exit_code, with_log ? 0 : 2);
    for (const char* name : names) {
      EXPECT_EQ(folder.Read(name), std::string("mine ") + name) << name << " " << with_log;
    }
  }
}

TEST(RunTest, NeverWritesOverAnExistingOutputFile) {
  for (const char* existing : {"ZELK.OUT", "zelk.out", "Zelk.Out"}) {
    TempFolder folder;
    folder.Write("ZELK.IN", kLogLine);
    folder.Write(existing, "my own\r\nfile\x1a");
    testing::ZelkRun run = RunZelk(folder.path());
    EXPECT_EQ(run.exit_code, 3) << existing;
    EXPECT_EQ(WithoutElapsedTime(run.console),
              std::string(kBanner) +
                  "Reading ZELK.IN file...\nPrinting log to ZELK.OUT file...\n"
                  "File ZELK.OUT already exist. Please choise other filename.\n"
                  "Skipped lines 0, warnings 0.\n" +
                  kClosing)
        << existing;
    EXPECT_EQ(folder.Read(existing), "my own\r\nfile\x1a") << existing;
    if (std::string(existing) != "ZELK.OUT") {
      EXPECT_FALSE(folder.Exists("ZELK.OUT")) << existing;
    }
  }
}

TEST(RunTest, OutputThatCannotBeCreatedEndsWithCodeThree) {
  TempFolder folder;
  folder.Write("ZELK.IN", kLogLine);
  testing::ZelkRun run = RunZelk(folder.path(), "/o:nope/x.out");
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading ZELK.IN file...\nPrinting log to NOPE/X.OUT file...\n"
                "Unable to open NOPE/X.OUT file.\nSkipped lines 0, warnings 0.\n" +
                kClosing);
}

TEST(RunTest, CommandLineWinsOverConfigurationFile) {
  TempFolder folder;
  folder.Write("RORERO.CFG", "I LOGTYPE 5\nI QTH 10N10E\nI CALL X\nI INPUT somefile\n");
  // Layout 2; layout 5 would reject the line.
  folder.Write("SOMEFILE", "20 15-MAR-01 12:34 001 X1AA 599 017 55N37E\n");
  testing::ZelkRun run = RunZelk(folder.path(), "/l:2 /q:33s70w /c:n0call");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(WithoutElapsedTime(run.console),
            std::string(kBanner) +
                "Reading SOMEFILE file...\nPrinting log to ZELK.OUT file...\n"
                "Skipped lines 0, warnings 0.\n" +
                kClosing);
  std::string output = folder.Read("ZELK.OUT");
  EXPECT_NE(output.find("Call: N0CALL \r\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Default Exchange: QSOnr 33s  70w\r\n"), std::string::npos) << output;
  EXPECT_NE(output.find("X1AA"), std::string::npos) << output;
}

}  // namespace
}  // namespace zelk

#include "platform/dos_file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/in_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::RunZelk;
using testing::TempFolder;
using testing::WithoutElapsedTime;

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A folder holding:
//   ZELK.IN  zelk.in  sub/  sub/file.txt  Rorero.Cfg  rorero.CFG  RORERO.cfg
class DosFileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("ZELK.IN", "");
    folder_.Write("zelk.in", "");
    ASSERT_EQ(mkdir(folder_.File("sub").c_str(), 0777), 0);
    folder_.Write("sub/file.txt", "");
    // Created out of byte order, so the order of the folder's entries does not decide.
    folder_.Write("rorero.CFG", "");
    folder_.Write("RORERO.cfg", "");
    folder_.Write("Rorero.Cfg", "");
  }

  TempFolder folder_;
};

TEST_F(DosFileNamesTest, ResolvesEachPartIgnoringCase) {
  const std::string base = folder_.path() + "/";
  struct Case {
    std::string path;
    std::string as_path;    // ResolveDosPath
    std::string as_folder;  // ResolveDosFolder
    bool exists;
  } cases[] = {
      {base + "ZELK.IN", base + "ZELK.IN", base + "ZELK.IN", true},
      {base + "zelk.in", base + "zelk.in", base + "zelk.in", true},
      {base + "Zelk.In", base + "ZELK.IN", base + "Zelk.In", true},
      {base + "RORERO.CFG", base + "RORERO.cfg", base + "RORERO.CFG", true},
      {base + "SUB/FILE.TXT", base + "sub/file.txt", base + "sub/FILE.TXT", true},
      {base + "SUB", base + "sub", base + "SUB", true},
      {base + "SUB/NEW.TXT", base + "sub/NEW.TXT", base + "sub/NEW.TXT", false},
      {base + "NOPE/SUB/FILE.TXT", base + "NOPE/SUB/FILE.TXT", base + "NOPE/SUB/FILE.TXT", false},
      {base + "SUB/./../SUB/FILE.TXT", base + "sub/./../sub/file.txt",
       base + "sub/./../sub/FILE.TXT", true},
      {base + "SUB//FILE.TXT", base + "sub//file.txt", base + "sub//FILE.TXT", true},
      {UpperCase(base) + "SUB/FILE.TXT", base + "sub/file.txt", base + "sub/FILE.TXT", true},
      // A backslash separates folders as a slash does.
      {base + "SUB\\FILE.TXT", base + "sub/file.txt", base + "sub/FILE.TXT", true},
      {base + "sub\\..\\Zelk.In", base + "sub/../ZELK.IN", base + "sub/../Zelk.In", true},
      {base + "NOPE\\FILE.TXT", base + "NOPE/FILE.TXT", base + "NOPE/FILE.TXT", false},
      {base + "SUB\\", base + "sub/", base + "sub/", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDosPath(c.path), c.as_path) << c.path;
    EXPECT_EQ(ResolveDosFolder(c.path), c.as_folder) << c.path;
    EXPECT_EQ(DosPathExists(c.path), c.exists) << c.path;
  }
}

TEST_F(DosFileNamesTest, ResolvesRelativePathsInTheCurrentFolder) {
  testing::InFolder in_folder(folder_.path() + "/sub");
  EXPECT_EQ(ResolveDosPath("FILE.TXT"), "file.txt");
  EXPECT_EQ(ResolveDosPath("../RORERO.CFG"), "../RORERO.cfg");
  EXPECT_EQ(ResolveDosPath("./FILE.TXT"), "./file.txt");
  EXPECT_EQ(ResolveDosPath("MISSING.TXT"), "MISSING.TXT");
  EXPECT_EQ(ResolveDosPath("..\\SUB\\FILE.TXT"), "../sub/file.txt");
}

constexpr char kLogLine[] = "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n";

TEST(DosFileNamesEndToEndTest, FindsFilesWhateverTheirCase) {
  for (const char* config_name : {"rorero.cfg", "Rorero.Cfg"}) {
    TempFolder folder;
    folder.Write(config_name, "I INPUT contest.log\nI CALL n0call\n");
    folder.Write("contest.log", kLogLine);
    testing::ZelkRun run = RunZelk(folder.path());
    EXPECT_EQ(run.exit_code, 0) << config_name;
    EXPECT_EQ(WithoutElapsedTime(run.console),
              "\nZELK log maker v1.1\n\nReading CONTEST.LOG file...\n"
              "Printing log to ZELK.OUT file...\nSkipped lines 0, warnings 0.\n"
              "Elapsed time: MM:SS\n\nZELK log maker v1.1\n")
        << config_name;
    EXPECT_NE(folder.Read("ZELK.OUT").find("Call: N0CALL \r\n"), std::string::npos) << config_name;
  }
}

TEST(DosFileNamesEndToEndTest, ReadsAnAbsoluteInputPathInAnyCase) {
  TempFolder folder;
  folder.Write("contest.log", kLogLine);
  std::string name = folder.File("contest.log");
  testing::ZelkRun run = RunZelk(folder.path(), "'/i:" + name + "'");
  EXPECT_EQ(run.exit_code, 0) << run.console;
  EXPECT_NE(run.console.find("Reading " + UpperCase(name) + " file...\n"), std::string::npos)
      << run.console;
  EXPECT_NE(folder.Read("ZELK.OUT").find("X1AA"), std::string::npos);
}

TEST(DosFileNamesEndToEndTest, CreatesTheOutputUnderItsUpperCaseName) {
  TempFolder folder;
  folder.Write("ZELK.IN", kLogLine);
  testing::ZelkRun run = RunZelk(folder.path(), "/o:result.txt");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.console.find("Printing log to RESULT.TXT file...\n"), std::string::npos)
      << run.console;
  EXPECT_TRUE(folder.Exists("RESULT.TXT"));
  EXPECT_FALSE(folder.Exists("result.txt"));
  EXPECT_FALSE(folder.Exists("ZELK.OUT"));
}

TEST(DosFileNamesEndToEndTest, CreatesTheOutputInAFolderOfAnyCase) {
  TempFolder folder;
  folder.Write("ZELK.IN", kLogLine);
  ASSERT_EQ(mkdir(folder.File("out").c_str(), 0777), 0);
  testing::ZelkRun run = RunZelk(folder.path(), "/o:out/result.txt");
  EXPECT_EQ(run.exit_code, 0) << run.console;
  EXPECT_TRUE(folder.Exists("out/RESULT.TXT"));
  // A second run meets the file it made, whatever the case of the name it is given.
  EXPECT_EQ(RunZelk(folder.path(), "/o:Out/Result.Txt").exit_code, 3);
}

// A backslash separates folders in every name the run is given: the log, the output file and
// the names in RORERO.CFG. Messages show the names as given.
TEST(DosFileNamesEndToEndTest, ABackslashSeparatesFolders) {
  struct Case {
    const char* config;
    const char* arguments;
    const char* reading;
    const char* printing;
    const char* output;
  } cases[] = {
      {"", R"('/i:logs\contest.log')", R"(LOGS\CONTEST.LOG)", "ZELK.OUT", "ZELK.OUT"},
      {"I INPUT logs\\contest.log\n", "", R"(LOGS\CONTEST.LOG)", "ZELK.OUT", "ZELK.OUT"},
      {"", R"('/i:.\logs\..\logs\contest.log' '/o:out\result.txt')",
       R"(.\LOGS\..\LOGS\CONTEST.LOG)", R"(OUT\RESULT.TXT)", "out/RESULT.TXT"},
      {"I INPUT logs\\contest.log\nI OUTPUT out\\result.txt\n", "", R"(LOGS\CONTEST.LOG)",
       R"(OUT\RESULT.TXT)", "out/RESULT.TXT"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.File("logs").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(folder.File("out").c_str(), 0777), 0);
    folder.Write("logs/contest.log", kLogLine);
    if (*c.config != '\0') folder.Write("RORERO.CFG", c.config);
    testing::ZelkRun run = RunZelk(folder.path(), c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments << c.config;
    EXPECT_EQ(WithoutElapsedTime(run.console), std::string("\nZELK log maker v1.1\n\nReading ") +
                                                   c.reading + " file...\nPrinting log to " +
                                                   c.printing +
                                                   " file...\nSkipped lines 0, warnings 0.\n"
                                                   "Elapsed time: MM:SS\n\nZELK log maker v1.1\n")
        << c.arguments << c.config;
    EXPECT_NE(folder.Read(c.output).find("X1AA"), std::string::npos) << c.output;
    for (const char* stray : {R"(OUT\RESULT.TXT)", R"(out\RESULT.TXT)", "RESULT.TXT"}) {
      EXPECT_FALSE(folder.Exists(stray)) << stray;
    }
  }
}

// A folder or a dangling link given as the log is no file: it "cannot be found".
TEST(DosFileNamesEndToEndTest, AFolderIsNoLog) {
  struct Case {
    const char* arguments;
    const char* shown;
  } cases[] = {
      {"/i:logs", "LOGS"},
      {R"('/i:logs\')", R"(LOGS\)"},
      {R"('/i:.\logs\sub')", R"(.\LOGS\SUB)"},
      {"/i:gone.log", "GONE.LOG"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.File("logs").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(folder.File("logs/sub").c_str(), 0777), 0);
    ASSERT_EQ(symlink("nowhere.log", folder.File("gone.log").c_str()), 0);
    testing::ZelkRun run = RunZelk(folder.path(), c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(WithoutElapsedTime(run.console),
              std::string("\nZELK log maker v1.1\n\nReading ") + c.shown + " file...\nFile " +
                  c.shown +
                  " cannot be found.\nSkipped lines 0, warnings 0.\nElapsed time: MM:SS\n\n"
                  "ZELK log maker v1.1\n")
        << c.arguments;
  }
}

}  // namespace
}  // namespace zelk

// Runs the real zelk-import on the logger files of tests/import/data, compares what it
// writes byte for byte, and hands every converted log to the real zelk /l:9.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::ReadFile;
using testing::TempFolder;

using ImportRun = testing::SplitRun;

// Runs zelk-import in `folder` with `arguments` (given to the shell as written), after the
// shell commands `before` (such as a ulimit).
ImportRun RunImport(const std::string& folder, const std::string& arguments,
                    const std::string& before = "") {
  return testing::RunProgramSplit(ZELK_IMPORT_BINARY, folder, arguments, before);
}

struct Fixture {
  const char* file;
  int exit_code;
  int converted;
};

// Each file's expected standard output is FILE.out and its standard error FILE.err.
const Fixture kFixtures[] = {
    {"modern_logger.adi", 0, 6},
    {"several_programs.adi", 1, 3},
    {"log4om.adx", 1, 3},
    {"contest.cbr", 1, 4},
};

TEST(ZelkImportTest, ConvertsLoggerFilesByteForByte) {
  for (const Fixture& f : kFixtures) {
    ImportRun run = RunImport(ZELK_IMPORT_DATA, f.file);
    std::string expected = std::string(ZELK_IMPORT_DATA) + "/" + f.file;
    EXPECT_EQ(run.exit_code, f.exit_code) << f.file;
    EXPECT_EQ(run.out, ReadFile(expected + ".out")) << f.file;
    EXPECT_EQ(run.err, ReadFile(expected + ".err")) << f.file;
  }
}

TEST(ZelkImportTest, ZelkAcceptsEveryLineWritten) {
  for (const Fixture& f : kFixtures) {
    ImportRun run = RunImport(ZELK_IMPORT_DATA, f.file);
    TempFolder folder;
    folder.Write("ZELK.IN", run.out);
    testing::ZelkRun zelk = testing::RunZelk(folder.path(), "/l:9 /c:N0CALL /q:43N23E");
    EXPECT_EQ(zelk.exit_code, 0) << f.file;
    EXPECT_NE(zelk.console.find("Skipped lines 0, warnings 0."), std::string::npos)
        << f.file << "\n"
        << zelk.console;
    std::string submission = folder.Read("ZELK.OUT");
    size_t listed = 0;
    for (size_t at = submission.find("\n15-03-26  "); at != std::string::npos;
         at = submission.find("\n15-03-26  ", at + 1)) {
      ++listed;
    }
    EXPECT_EQ(listed, static_cast<size_t>(f.converted)) << f.file;
  }
}

TEST(ZelkImportTest, ModernLoggerExportGivesTheSubmission) {
  ImportRun run = RunImport(ZELK_IMPORT_DATA, "modern_logger.adi");
  TempFolder folder;
  folder.Write("contest.log", run.out);
  testing::ZelkRun zelk =
      testing::RunZelk(folder.path(), "/l:9 /c:n0call /q:43n23e /i:contest.log");
  EXPECT_EQ(zelk.exit_code, 0);
  EXPECT_EQ(folder.Read("ZELK.OUT"), ReadFile(ZELK_IMPORT_DATA "/modern_logger.submission"));
}

struct Failure {
  const char* what;
  const char* content;  // written to "log" unless null
  const char* arguments;
  int exit_code;
  const char* err;
};

const Failure kFailures[] = {
    {"missing file", nullptr, "absent.adi", 2,
     "zelk-import: cannot read absent.adi: No such file or directory\n"},
    {"a folder", nullptr, ".", 2, "zelk-import: cannot read .: Is a directory\n"},
    {"no log format", "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E\n", "log", 2,
     "zelk-import: not an ADIF (ADI, ADX) or Cabrillo log\n"},
    {"ADX that is not well-formed", "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD></ADX>\n",
     "log", 2, "log:3: error: ADX is no well-formed XML: mismatched tag\n"},
    {"no file given", nullptr, "", 2, "zelk-import: no file given\nTry 'zelk-import --help'.\n"},
    {"two files given", nullptr, "a b", 2,
     "zelk-import: more than one file given: a and b\nTry 'zelk-import --help'.\n"},
    {"an empty ADI log", "<EOH>\n", "log", 0,
     "zelk-import: 0 records read, 0 converted, 0 not converted\n"
     "zelk-import: partner positions: 0 from the exchange, 0 from APP_ fields, 0 from QTH, 0 "
     "from LAT/LON, 0 from GRIDSQUARE\n"},
};

TEST(ZelkImportTest, RefusesWhatItCannotRead) {
  for (const Failure& f : kFailures) {
    TempFolder folder;
    if (f.content != nullptr) folder.Write("log", f.content);
    ImportRun run = RunImport(folder.path(), f.arguments);
    EXPECT_EQ(run.exit_code, f.exit_code) << f.what;
    EXPECT_EQ(run.out, "") << f.what;
    EXPECT_EQ(run.err, f.err) << f.what;
  }
}

TEST(ZelkImportTest, WritesANewFileWholeOrNotAtAll) {
  std::string log = ReadFile(ZELK_IMPORT_DATA "/modern_logger.adi");
  std::string expected = ReadFile(ZELK_IMPORT_DATA "/modern_logger.adi.out");
  std::string counts = ReadFile(ZELK_IMPORT_DATA "/modern_logger.adi.err");
  {
    TempFolder folder;
    folder.Write("log.adi", log);
    ImportRun run = RunImport(folder.path(), "log.adi -o contest.log");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, counts);
    EXPECT_EQ(folder.Read("contest.log"), expected);
  }
  {
    TempFolder folder;
    folder.Write("log.adi", log);
    folder.Write("contest.log", "mine\n");
    ImportRun run = RunImport(folder.path(), "log.adi --output=contest.log");
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.err, "zelk-import: contest.log exists already; nothing was written\n");
    EXPECT_EQ(folder.Read("contest.log"), "mine\n");
  }
  {
    TempFolder folder;
    folder.Write("log.adi", log);
    ImportRun run = RunImport(folder.path(), "log.adi -o nosuch/contest.log");
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.err, "zelk-import: cannot create nosuch/contest.log; nothing was written\n");
  }
  {
    // 300 QSOs make a log of about 14 KB, beyond a file-size limit of 8 KB; the messages stay
    // below it.
    std::string many;
    for (int i = 1; i <= 300; ++i) {
      std::string serial = std::to_string(i);
      many += "<CALL:5>DL1AB<QSO_DATE:8>20260315<TIME_ON:4>1200<FREQ:5>3.512<STX:" +
              std::to_string(serial.size()) + ">" + serial + "<SRX_STRING:10>017 55N37E<EOR>\n";
    }
    TempFolder folder;
    folder.Write("log.adi", many);
    ImportRun run = RunImport(folder.path(), "log.adi -o contest.log", "ulimit -f 8 && ");
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_NE(run.err.find("zelk-import: cannot write contest.log; nothing was written\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.Exists("contest.log"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      ++entries;
    }
    EXPECT_EQ(entries, 1u) << "only log.adi is left";
  }
}

}  // namespace
}  // namespace zelk

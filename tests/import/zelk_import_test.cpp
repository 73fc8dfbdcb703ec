// Runs the real zelk-import on the logger files of tests/import/data, compares what it
// writes byte for byte, and hands every converted log to the real zelk /l:9.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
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

// A record of a CW QSO on 80 m that converts, on a line of its own; `frequency` and
// `exchange` change it.
std::string Qso(const std::string& call, const std::string& frequency = "3.512",
                const std::string& exchange = "017 55N37E") {
  return "<CALL:" + std::to_string(call.size()) + ">" + call +
         "<QSO_DATE:8>20260315<TIME_ON:4>1200<FREQ:" + std::to_string(frequency.size()) + ">" +
         frequency + "<MODE:2>CW<STX:1>1<SRX_STRING:" + std::to_string(exchange.size()) + ">" +
         exchange + "<EOR>\n";
}

constexpr char kNoSources[] =
    "zelk-import: partner positions: 0 from the exchange, 0 from APP_ fields, 0 from QTH, 0 "
    "from LAT/LON, 0 from GRIDSQUARE\n";

struct Refusal {
  const char* what;
  std::string content;  // written to "log" unless empty
  const char* arguments;
  int exit_code;
  std::string err;
  bool as_root = true;  // false: only for a user whom permissions bind
};

const Refusal kRefusals[] = {
    {"missing file", "", "absent.adi", 2, "zelk-import: cannot read absent.adi: no such file\n"},
    {"a folder", "", ".", 2, "zelk-import: cannot read .: a folder, not a file\n"},
    {"a file that may not be read", "<EOH>", "log; chmod 000 log; zelk-import", 2, "", false},
    {"no log format", "3.5 15-03-2001 12:34 N0CALL 599 599 017 55N37E\n", "log", 2,
     "zelk-import: not an ADIF (ADI, ADX) or Cabrillo log\n"},
    {"ADX that is not well-formed", "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD></ADX>\n",
     "log", 2, "log:3: error: ADX is no well-formed XML: mismatched tag\n"},
    {"no file given", "", "", 2, "zelk-import: no file given\nTry 'zelk-import --help'.\n"},
    {"two files given", "", "a b", 2,
     "zelk-import: more than one file given: a and b\nTry 'zelk-import --help'.\n"},
};

TEST(ZelkImportTest, RefusesWhatItCannotRead) {
  for (const Refusal& f : kRefusals) {
    if (!f.as_root && geteuid() == 0) continue;  // root reads every file
    TempFolder folder;
    if (!f.content.empty()) folder.Write("log", f.content);
    std::string arguments = f.arguments;
    if (!f.as_root) {
      std::filesystem::permissions(folder.File("log"), std::filesystem::perms::none);
      arguments = "log";
    }
    ImportRun run = RunImport(folder.path(), arguments);
    EXPECT_EQ(run.exit_code, f.exit_code) << f.what;
    EXPECT_EQ(run.out, "") << f.what;
    if (f.as_root) {
      EXPECT_EQ(run.err, f.err) << f.what;
    } else {
      EXPECT_EQ(run.err, "zelk-import: cannot read log: permission denied\n") << f.what;
    }
  }
}

using namespace std::string_literals;

struct Hostile {
  const char* what;
  std::string content;  // the file "log"
  const char* arguments;
  int exit_code;
  std::string out;
  std::string err;
};

// Files that a broken or hostile logger might write: each is read to its end, every record
// that can be converted is, and no byte of it reaches the terminal unescaped.
const Hostile kHostiles[] = {
    {"a length of 2^40 before more records",
     "<EOH>\n" + Qso("W1AW") + "<CALL:1099511627776>DL1AB<EOR>\n" + Qso("DL2AB") + Qso("DL3AB"),
     "log", 1,
     "15-03-26 12:00 CW 3.5 W1AW 001 017 55N37E\r\n15-03-26 12:00 CW 3.5 DL2AB 001 017 55N37E\r\n"
     "15-03-26 12:00 CW 3.5 DL3AB 001 017 55N37E\r\n",
     "log:3: error: field CALL declares 1099511627776 characters, but only 231 are left in the "
     "file; the field is passed over\n"
     "zelk-import: 3 records read, 3 converted, 0 not converted\n"
     "zelk-import: 1 field: length past the end of the file\n"
     "zelk-import: partner positions: 3 from the exchange, 0 from APP_ fields, 0 from QTH, 0 "
     "from LAT/LON, 0 from GRIDSQUARE\n"},
    {"a length of 999999999 in a record",
     "<CALL:999999999>DL1AB<QSO_DATE:8>20260315<EOR>\n" + Qso("DL2AB"), "log", 1,
     "15-03-26 12:00 CW 3.5 DL2AB 001 017 55N37E\r\n",
     "log:1: error: field CALL declares 999999999 characters, but only 141 are left in the file; "
     "the field is passed over\n"
     "log:1: error: record 1 (- 2026-03-15 -): no call; no time; no frequency or band; no sent "
     "serial; no received serial; no partner position\n"
     "zelk-import: 2 records read, 1 converted, 1 not converted\n"
     "zelk-import: 1 record: no call\n"
     "zelk-import: 1 record: no time\n"
     "zelk-import: 1 record: no frequency\n"
     "zelk-import: 1 record: no sent serial\n"
     "zelk-import: 1 record: no received serial\n"
     "zelk-import: 1 record: no partner position\n"
     "zelk-import: 1 field: length past the end of the file\n"
     "zelk-import: partner positions: 1 from the exchange, 0 from APP_ fields, 0 from QTH, 0 "
     "from LAT/LON, 0 from GRIDSQUARE\n"},
    {"a NUL byte in a call", Qso("W1\0AW"s), "log", 1, "",
     "log:1: error: record 1 (W1\\x00AW 2026-03-15 12:00): call \"W1\\x00AW\" is not a call "
     "sign\n"
     "zelk-import: 1 records read, 0 converted, 1 not converted\n"
     "zelk-import: 1 record: call not a call sign\n"s +
         kNoSources},
    {"terminal controls in an exchange and the own call",
     "<STATION_CALLSIGN:9>N0\x1b[2JCALL<EOH>\n" + Qso("W1AW", "3.512", "\x1b[2J 017\x07"), "log", 1,
     "",
     "log:2: error: record 1 (W1AW 2026-03-15 12:00): no partner position (received exchange "
     "\"\\x1b[2J 017\\x07\")\n"
     "zelk-import: 1 records read, 0 converted, 1 not converted\n"
     "zelk-import: 1 record: no partner position\n"s +
         kNoSources},
    {"terminal controls in the file's name", "", "'a\x1b[2Jb.adi'", 2, "",
     "zelk-import: cannot read a\\x1b[2Jb.adi: no such file\n"},
    {"an ADIF file without records", "ADIF export\n<PROGRAMID:3>LOG<EOH>\n", "log", 1, "",
     "log: warning: the file holds no records\n"
     "zelk-import: 0 records read, 0 converted, 0 not converted\n"s +
         kNoSources},
    {"a Cabrillo log without QSO: lines", "START-OF-LOG: 3.0\nCALLSIGN: N0CALL\nEND-OF-LOG:\n",
     "log", 1, "",
     "log: warning: the file holds no QSO: lines\n"
     "zelk-import: own station: run zelk /l:9 /c:N0CALL (call from CALLSIGN:)\n"
     "zelk-import: 0 records read, 0 converted, 0 not converted\n"
     "zelk-import: partner positions: 0 from the received exchange\n"},
    {"every fault of a record, and the reasons counted",
     Qso("W1AW", "10.115") + Qso("W2AW", "10.115") + Qso("W3AW", "10.115") +
         Qso("W4AW", "10.115", "012") + Qso("K1ABC", "3.512", "599") + Qso("DL1AB"),
     "log", 1, "15-03-26 12:00 CW 3.5 DL1AB 001 017 55N37E\r\n",
     "log:1: error: record 1 (W1AW 2026-03-15 12:00): frequency 10.115 MHz is not in a contest "
     "band\n"
     "log:2: error: record 2 (W2AW 2026-03-15 12:00): frequency 10.115 MHz is not in a contest "
     "band\n"
     "log:3: error: record 3 (W3AW 2026-03-15 12:00): frequency 10.115 MHz is not in a contest "
     "band\n"
     "log:4: error: record 4 (W4AW 2026-03-15 12:00): frequency 10.115 MHz is not in a contest "
     "band; no partner position (received exchange \"012\")\n"
     "log:5: error: record 5 (K1ABC 2026-03-15 12:00): no partner position (received exchange "
     "\"599\")\n"
     "zelk-import: 6 records read, 1 converted, 5 not converted\n"
     "zelk-import: 4 records: frequency not in a contest band\n"
     "zelk-import: 2 records: no partner position\n"
     "zelk-import: partner positions: 1 from the exchange, 0 from APP_ fields, 0 from QTH, 0 "
     "from LAT/LON, 0 from GRIDSQUARE\n"},
};

TEST(ZelkImportTest, ReadsHostileFilesToTheirEnd) {
  for (const Hostile& h : kHostiles) {
    TempFolder folder;
    if (!h.content.empty()) folder.Write("log", h.content);
    ImportRun run = RunImport(folder.path(), h.arguments);
    EXPECT_EQ(run.exit_code, h.exit_code) << h.what;
    EXPECT_EQ(run.out, h.out) << h.what;
    EXPECT_EQ(run.err, h.err) << h.what;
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

TEST(ZelkImportTest, WritesNoFileWhenNothingConverts) {
  TempFolder folder;
  folder.Write("faulty.adi", Qso("W1AW", "10.115"));
  ImportRun run = RunImport(folder.path(), "faulty.adi -o contest.log");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err.substr(run.err.rfind("zelk-import: ")),
            "zelk-import: no record was converted, so contest.log was not written\n");
  EXPECT_EQ(testing::FileNames(folder.path()), std::set<std::string>{"faulty.adi"});
  folder.Write("good.adi", Qso("DL1AB"));
  EXPECT_EQ(RunImport(folder.path(), "good.adi -o contest.log").exit_code, 0)
      << "the next run is not refused";
}

constexpr char kConfigComment[] = "; settings for zelk /l:9, written by zelk-import\r\n";

struct ConfigCase {
  const char* what;
  const char* folder;     // where it runs, below the test's folder
  const char* arguments;  // log.adi is the modern logger's file
  const char* present;    // a file there before the run, holding "mine\n"; may be null
  int exit_code;
  const char* last_message;
  std::set<std::string> files;  // what out/ holds afterwards
  const char* input;            // the I INPUT line of out/RORERO.CFG; null when none is written
};

const ConfigCase kConfigCases[] = {
    {"beside the -o file, names as MS-DOS reads them",
     "",
     "LOG.ADI -o 'OUT\\contest.log' --write-config",
     nullptr,
     0,
     "wrote OUT\\RORERO.CFG for zelk /l:9: LOGTYPE 9, INPUT contest.log, CALL N0CALL, QTH 43N23E",
     {"RORERO.CFG", "contest.log"},
     "I INPUT contest.log\r\n"},
    {"in the current folder with standard output",
     "/out",
     "'..\\log.adi' --write-config",
     nullptr,
     0,
     "wrote RORERO.CFG for zelk /l:9: LOGTYPE 9, CALL N0CALL, QTH 43N23E",
     {"RORERO.CFG"},
     ""},
    {"never replacing one, in any case",
     "",
     "log.adi -o out/contest.log --write-config",
     "out/rorero.cfg",
     3,
     "out/RORERO.CFG exists already; nothing was written",
     {"rorero.cfg"},
     nullptr},
    {"nor when nothing converts",
     "",
     "faulty.adi -o out/contest.log --write-config",
     nullptr,
     1,
     "no record was converted, so neither out/contest.log nor out/RORERO.CFG was written",
     {},
     nullptr},
    {"a log name that RORERO.CFG cannot hold",
     "",
     "log.adi -o out/contest_log_of_the_station_n0call_for_march_2026.log --write-config",
     nullptr,
     2,
     "--write-config: out/RORERO.CFG cannot name contest_log_of_the_station_n0call_for_march_"
     "2026.log (zelk reads a name of at most 47 characters without blanks there); nothing was "
     "written",
     {},
     nullptr},
};

TEST(ZelkImportTest, WritesRoreroCfgForZelk) {
  for (const ConfigCase& c : kConfigCases) {
    TempFolder folder;
    folder.Write("log.adi", ReadFile(ZELK_IMPORT_DATA "/modern_logger.adi"));
    folder.Write("faulty.adi", Qso("W1AW", "10.115"));
    std::filesystem::create_directory(folder.File("out"));
    if (c.present != nullptr) folder.Write(c.present, "mine\n");
    ImportRun run = RunImport(folder.path() + c.folder, c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what << "\n" << run.err;
    EXPECT_EQ(run.err.substr(run.err.rfind("zelk-import: ")),
              "zelk-import: " + std::string(c.last_message) + "\n")
        << c.what;
    EXPECT_EQ(testing::FileNames(folder.File("out")), c.files) << c.what;
    if (c.present != nullptr) {
      EXPECT_EQ(folder.Read(c.present), "mine\n") << c.what;
    }
    if (c.input == nullptr) continue;
    EXPECT_EQ(folder.Read("out/RORERO.CFG"), std::string(kConfigComment) + "I LOGTYPE 9\r\n" +
                                                 c.input + "I CALL N0CALL\r\nI QTH 43N23E\r\n")
        << c.what;
  }
}

TEST(ZelkImportTest, ZelkAloneMakesTheSubmissionFromTheWrittenConfig) {
  TempFolder folder;
  folder.Write("log.adi", ReadFile(ZELK_IMPORT_DATA "/modern_logger.adi"));
  ASSERT_EQ(RunImport(folder.path(), "log.adi -o contest.log --write-config").exit_code, 0);
  testing::ZelkRun zelk = testing::RunZelk(folder.path());
  EXPECT_EQ(zelk.exit_code, 0) << zelk.console;
  EXPECT_EQ(folder.Read("ZELK.OUT"), ReadFile(ZELK_IMPORT_DATA "/modern_logger.submission"));
}

}  // namespace
}  // namespace zelk

// zelk-judge as a user runs it: the real program on a few small logs in a folder of its own.
// Its command line, its exit codes and messages, the output folder that appears whole or not
// at all, and reports that do not depend on the order of the files or the number of threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/case_folder.h"
#include "support/limited_run.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::FolderSnapshot;
using testing::RunProgramSplit;
using testing::SplitRun;
using testing::TempFolder;

// A Cabrillo 3.0 log of `call` with its QSO: lines ("3500 2026-03-14 1200 001 48N16E B1B 001
// 50N14E": frequency, date, time, sent, own position, call, received).
std::string Cabrillo(const std::string& call, const std::vector<std::string>& qsos,
                     const std::string& claimed = "100") {
  std::string log = "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: " + call +
                    "\nCATEGORY-OPERATOR: SINGLE-OP\nCLAIMED-SCORE: " + claimed + "\n";
  for (const std::string& qso : qsos) {
    // "FREQ DATE TIME SENT POS CALL RCVD POS" -> the template's order, the own call inserted.
    std::vector<std::string> f;
    size_t at = 0;
    while (at < qso.size()) {
      const size_t end = qso.find(' ', at);
      f.push_back(qso.substr(at, end - at));
      at = end == std::string::npos ? qso.size() : end + 1;
    }
    log += "QSO: " + f[0] + " CW " + f[1] + " " + f[2] + " " + call + " " + f[3] + " " + f[4] +
           " " + f[5] + " " + f[6] + " " + f[7] + "\n";
  }
  return log + "END-OF-LOG:\n";
}

// A1A and B1B work each other twice; A1A works C1C, who sent no log; B1B logs a QSO on 20 m
// that A1A has not.
const std::string kA1A = Cabrillo("A1A", {
                                             "3500 2026-03-14 1200 001 48N16E B1B 001 50N14E",
                                             "7000 2026-03-14 1300 002 48N16E B1B 002 50N14E",
                                             "7000 2026-03-14 1305 003 48N16E C1C 001 40N10E",
                                         });
const std::string kB1B = Cabrillo("B1B", {
                                             "3500 2026-03-14 1201 001 50N14E A1A 001 48N16E",
                                             "7000 2026-03-14 1300 002 50N14E A1A 002 48N16E",
                                             "14000 2026-03-14 1400 003 50N14E A1A 003 48N16E",
                                         });

// A folder with a.cbr and b.cbr.
struct Place {
  Place() {
    folder.Write("a.cbr", kA1A);
    folder.Write("b.cbr", kB1B);
  }
  SplitRun Run(const std::string& arguments, const std::string& before = "") const {
    return RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(), arguments, before);
  }
  TempFolder folder;
};

// Every file under `path`, name -> content.
std::map<std::string, std::string> Contents(const std::string& path) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), path).string()] = testing::ReadFile(entry.path().string());
    }
  }
  return files;
}

TEST(JudgeProgramTest, JudgesTwoLogs) {
  Place place;
  const SplitRun run = place.Run("a.cbr b.cbr --period 2026-03-14T12:00,2026-03-15T11:59");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "zelk-judge: 2 files: 2 logs judged (2 ranked), 0 set aside, 0 unreadable; 6 QSOs, "
            "4 matched; the reports are in results\n");
  // 50 points and 4 (2 degrees of latitude, 2 of longitude) for a QSO of A1A and B1B, 64 for
  // A1A's QSO with C1C; B1B's nil costs its own 54.
  EXPECT_EQ(place.folder.Read("results/results.csv"),
            "rank,call,category,claimed,checked,qsos,credited,ok,dupe,nil,busted_call,"
            "busted_exchange,wrong_band,unique,unverified,out_of_period,self,penalty,error_rate,"
            "clock_offset,band_changes\n"
            "1,A1A,SINGLE-OP,100.0,172.0,3,3,2,0,0,0,0,0,1,0,0,0,0,0.0000,0,1\n"
            "2,B1B,SINGLE-OP,100.0,54.0,3,2,2,0,1,0,0,0,0,0,0,0,54,0.3333,0,2\n");
  EXPECT_EQ(place.folder.Read("results/logs.csv"),
            "file,format,call,qsos,notes,status,reason\n"
            "a.cbr,Cabrillo 3.0,A1A,3,0,judged,\n"
            "b.cbr,Cabrillo 3.0,B1B,3,0,judged,\n");
  const std::map<std::string, std::string> files = Contents(place.folder.File("results"));
  std::vector<std::string> names;
  for (const auto& [name, content] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "index.html", "lcr/A1A.txt", "lcr/B1B.txt", "logs.csv", "results.csv",
                       "stations/A1A.html", "stations/B1B.html", "summary.txt", "verdicts.jsonl"}));
  EXPECT_EQ(std::count(files.at("verdicts.jsonl").begin(), files.at("verdicts.jsonl").end(), '\n'),
            6);
  EXPECT_NE(
      files.at("lcr/B1B.txt").find("A1A's log has no QSO with you between 13:55 and 14:05 on 20 m"),
      std::string::npos)
      << files.at("lcr/B1B.txt");
}

// C1C's log, which A1A worked: its QSO with A1A, then a line on 30 m, a bad date and a QSO:
// line cut short, and no END-OF-LOG: line.
constexpr char kC1CWithNotes[] =
    "START-OF-LOG: 3.0\n"
    "CONTEST: ZELK\n"
    "CALLSIGN: C1C\n"
    "CATEGORY-OPERATOR: SINGLE-OP\n"
    "CLAIMED-SCORE: 64\n"
    "QSO: 7000 CW 2026-03-14 1305 C1C 001 40N10E A1A 003 48N16E\n"
    "QSO: 10100 CW 2026-03-14 1310 C1C 002 40N10E B1B 004 50N14E\n"
    "QSO: 7000 CW 2026-02-30 1320 C1C 003 40N10E B1B 005 50N14E\n"
    "QSO: 7000 CW 2026-03-14 1330 C1C 004 40N10E B1B\n";

constexpr char kC1CReport[] = R"(Log checking report of C1C
File: c.cbr (Cabrillo 3.0)
Category: SINGLE-OP
Status: ranked, place 2 of 3
Position: 40N10E
Clock offset: 0 minutes

Notes on the file (a line that is no QSO is not judged)
  no END-OF-LOG: line: the file may be cut
  line 7: on no contest band: "10100": no QSO
  line 8: the date or time does not read: "2026-02-30 1320": no QSO
  line 9: a QSO: line with fields missing or that do not read: no QSO

Score
  claimed                                 64.0
  credit of 1 QSO                         64.0
  penalties of 0 QSOs (factor 1)           0.0
  credit less penalties                   64.0
  checked, to one decimal                 64.0

QSOs by class (1 QSO)
  out-of-period           0
  dupe                    0
  self                    0
  ok                      1
  busted-exchange         0
  busted-call             0
  wrong-band              0
  nil                     0
  unique                  0
  unverified              0

QSOs that are not ok (times as this log has them)
  (none)

QSOs in which others copied your call or exchange wrong
  (none)
)";

// The lines of a log that are no QSO are listed in its report and, but for -q, on standard
// error: at most three of a log, then how many more its report lists. A log set aside is no
// evidence: its notes are not shown.
TEST(JudgeProgramTest, TellsTheLinesThatAreNoQso) {
  const std::string kSetAsideAndNotes =
      "old/c.cbr: warning: set aside: another log of C1C counts: c.cbr (modified later)\n"
      "c.cbr: note: no END-OF-LOG: line: the file may be cut\n"
      "c.cbr:7: note: on no contest band: \"10100\": no QSO\n"
      "c.cbr:8: note: the date or time does not read: \"2026-02-30 1320\": no QSO\n"
      "c.cbr: note: and 1 more note, listed in results/lcr/C1C.txt\n";
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {"a.cbr b.cbr c.cbr old/c.cbr --jobs 1", kSetAsideAndNotes},
      {"old/c.cbr c.cbr b.cbr a.cbr --jobs 8", kSetAsideAndNotes},
      {"c.cbr b.cbr a.cbr old/c.cbr -q --jobs 3", ""},
  };
  for (const Case& c : cases) {
    Place place;
    place.folder.Write("c.cbr", kC1CWithNotes);
    fs::create_directory(place.folder.File("old"));
    place.folder.Write("old/c.cbr", std::string(kC1CWithNotes) + "junk\n");
    fs::last_write_time(place.folder.File("old/c.cbr"),
                        fs::last_write_time(place.folder.File("c.cbr")) - std::chrono::hours(1));
    const SplitRun run = place.Run(c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.err, c.err) << c.arguments;
    EXPECT_EQ(place.folder.Read("results/lcr/C1C.txt"), kC1CReport) << c.arguments;
    EXPECT_EQ(place.folder.Read("results/logs.csv"),
              "file,format,call,qsos,notes,status,reason\n"
              "a.cbr,Cabrillo 3.0,A1A,3,0,judged,\n"
              "b.cbr,Cabrillo 3.0,B1B,3,0,judged,\n"
              "c.cbr,Cabrillo 3.0,C1C,1,4,judged,\n"
              "old/c.cbr,Cabrillo 3.0,C1C,1,,set aside,another log of C1C counts: c.cbr "
              "(modified later)\n")
        << c.arguments;
  }
}

// Of many logs with notes, those of the first 20 by path are shown, the rest counted.
TEST(JudgeProgramTest, NotesOfManyLogsAreBounded) {
  TempFolder folder;
  fs::create_directory(folder.File("logs"));
  std::string expected;
  for (int i = 0; i < 23; ++i) {
    const std::string call = "K" + std::to_string(i / 10) + std::to_string(i % 10) + "A";
    std::string log = Cabrillo(call, {"3500 2026-03-14 1200 001 48N16E A1A 001 50N14E"});
    log.resize(log.find("END-OF-LOG:"));
    folder.Write("logs/" + call + ".cbr", log);
    if (i < 20)
      expected += "logs/" + call + ".cbr: note: no END-OF-LOG: line: the file may be cut\n";
  }
  expected +=
      "zelk-judge: note: 3 more notes on 3 more logs, listed in their log checking "
      "reports in out/lcr\n";
  const SplitRun run = RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(), "logs -o out/");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, expected);
}

TEST(JudgeProgramTest, AWrongCommandLineWritesNothing) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"", "no file given"},
      {"a.cbr --period 2026-03-14T12:00",
       "option --period: FROM,TO are two UTC times, as 2026-03-14T12:00,2026-03-15T11:59"},
      {"a.cbr --period=2026-03-14T12:00,2026-02-30T12:00",
       "option --period: FROM,TO are two UTC times, as 2026-03-14T12:00,2026-03-15T11:59"},
      {"a.cbr --period 2026-03-15T12:00,2026-03-14T12:00",
       "option --period: the period ends before it begins"},
      {"a.cbr --window 1441", "option --window: MINUTES is a whole number from 0 to 1440"},
      {"a.cbr --window=-1", "option --window: MINUTES is a whole number from 0 to 1440"},
      {"a.cbr --penalty 1.234",
       "option --penalty: FACTOR is a number from 0 to 100 with at most two decimals, as 1 or "
       "0.5"},
      {"a.cbr --penalty 1.",
       "option --penalty: FACTOR is a number from 0 to 100 with at most two decimals, as 1 or "
       "0.5"},
      {"a.cbr --jobs 0", "option --jobs: N is a whole number from 1 to 1024"},
      {"a.cbr -o", "option --output needs a value"},
  };
  for (const Case& c : cases) {
    Place place;
    const std::string before = FolderSnapshot(place.folder.path());
    const SplitRun run = place.Run(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.err, "zelk-judge: " + c.message + "\nTry 'zelk-judge --help'.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderSnapshot(place.folder.path()), before) << c.arguments;
  }
}

TEST(JudgeProgramTest, ExitCodesAndMessages) {
  struct Case {
    std::string arguments;
    int exit_code;
    std::string err;
    bool written;  // the folder results appears
  };
  const Case cases[] = {
      {"a.cbr b.cbr --penalty 0.5 --window 0 -q", 0, "", true},
      {"a.cbr b.cbr junk.txt -q", 1,
       "junk.txt: error: cannot be judged: not a ZELK.OUT file or a Cabrillo log\n", true},
      {"a.cbr b.cbr nocall.cbr missing.cbr -q", 1,
       "missing.cbr: error: cannot be judged: no such file\n"
       "nocall.cbr: error: cannot be judged: no call\n",
       true},
      {"b.cbr old/b.cbr a.cbr", 0,
       "old/b.cbr: warning: set aside: another log of B1B counts: b.cbr (modified later)\n", true},
      {"junk.txt", 2,
       "junk.txt: error: cannot be judged: not a ZELK.OUT file or a Cabrillo log\n"
       "zelk-judge: no file could be judged; nothing was written\n",
       false},
      {"a.cbr b.cbr -o taken", 3, "zelk-judge: taken exists already; nothing was written\n", false},
      {"a.cbr b.cbr -o TAKEN", 3, "zelk-judge: TAKEN exists already; nothing was written\n", false},
      {"a.cbr b.cbr -o nowhere/results", 3,
       "zelk-judge: nowhere/results cannot be created; nothing was written\n", false},
      {"a.cbr b.cbr --rulings nosuch.txt", 2,
       "nosuch.txt: error: the rulings cannot be read: no such file\n", false},
      {"a.cbr b.cbr --rulings bad.txt", 2,
       "bad.txt:2: error: unknown ruling \"disqualify\"; a ruling is checklog, exclude, special, "
       "position, offset, accept or reject\n",
       false},
      {"a.cbr b.cbr --rulings unknown.txt", 2,
       "unknown.txt:1: error: D1D sent no log\n"
       "unknown.txt:2: error: no QSO of A1A with C1C at 2026-03-14 13:06\n",
       false},
      {"a.cbr b.cbr --rulings good.txt -q", 0, "", true},
  };
  for (const Case& c : cases) {
    Place place;
    place.folder.Write("junk.txt", "not a log\x01\n");
    place.folder.Write("nocall.cbr", "START-OF-LOG: 3.0\nCLAIMED-SCORE: 1\nEND-OF-LOG:\n");
    place.folder.Write("taken", "mine\n");
    fs::create_directory(place.folder.File("old"));
    place.folder.Write("old/b.cbr", kB1B);
    fs::last_write_time(place.folder.File("old/b.cbr"),
                        fs::last_write_time(place.folder.File("b.cbr")) - std::chrono::hours(1));
    place.folder.Write("bad.txt", "exclude A1A\ndisqualify B1B\n");
    place.folder.Write("unknown.txt", "checklog D1D\naccept A1A 2026-03-14 13:06 C1C\n");
    place.folder.Write("good.txt", "checklog B1B\naccept A1A 2026-03-14 13:05 C1C\n");
    const SplitRun run = place.Run(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.err, c.err) << c.arguments;
    EXPECT_EQ(place.folder.Exists("results"), c.written) << c.arguments;
    EXPECT_EQ(place.folder.Read("taken"), "mine\n");
    for (const std::string& name : testing::FileNames(place.folder.path())) {
      EXPECT_NE(name.front(), '.') << "a hidden folder was left: " << name;
    }
  }
}

// A report that cannot be written whole (here a file-size limit of 1 KiB, which the verdicts
// pass) leaves no folder, hidden or named.
TEST(JudgeProgramTest, AReportThatCannotBeWrittenLeavesNothing) {
  Place place;
  const SplitRun run = place.Run("a.cbr b.cbr", "ulimit -f 1 && ");
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.err, "zelk-judge: results cannot be written; nothing was written\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(testing::FileNames(place.folder.path()), (std::set<std::string>{"a.cbr", "b.cbr"}));
}

// The same logs give the same reports, byte for byte, in any order of the files and the
// folders that hold them, on one thread or many.
TEST(JudgeProgramTest, ReportsDependOnTheLogsOnly) {
  TempFolder folder;
  fs::create_directory(folder.File("logs"));
  folder.Write("logs/a.cbr", kA1A);
  folder.Write("logs/b.cbr", kB1B);
  folder.Write("logs/c.cbr", Cabrillo("C1C/P", {
                                                   "7000 2026-03-14 1306 001 40N10E A1A 003 48N16E",
                                                   "7000 2026-03-14 1310 002 40N10E B1X 007 50N14E",
                                                   "3500 2026-03-14 1202 003 40N10E D1D 001 70N20E",
                                               }));
  folder.Write("logs/d.cbr", Cabrillo("D1D", {
                                                 "3500 2026-03-14 1203 001 70N20E C1C/P 003 40N10E",
                                                 "7000 2026-03-14 1230 002 70N20E A1A 009 48N16E",
                                             }));
  folder.Write("logs/junk.txt",
               "\x7f"
               "ELF junk\n");
  folder.Write("rulings.txt", "exclude D1D\nposition C1C/P 40N10E\n");
  const std::string orders[] = {
      "logs/a.cbr logs/b.cbr logs/c.cbr logs/d.cbr logs/junk.txt --jobs 1",
      "logs/junk.txt logs/d.cbr logs/c.cbr logs/b.cbr logs/a.cbr --jobs 8",
      "logs/c.cbr logs/a.cbr logs/junk.txt logs/d.cbr logs/b.cbr",
      "logs --jobs 3",
      "logs/b.cbr logs --jobs 2",
  };
  std::map<std::string, std::string> first;
  for (size_t i = 0; i < std::size(orders); ++i) {
    const std::string output = "out" + std::to_string(i);
    const SplitRun run = RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(),
                                         orders[i] + " --rulings rulings.txt -q -o " + output);
    ASSERT_EQ(run.exit_code, 1) << orders[i] << "\n" << run.err;
    EXPECT_EQ(run.err,
              "logs/junk.txt: error: cannot be judged: not a ZELK.OUT file or a Cabrillo log\n");
    const std::map<std::string, std::string> files = Contents(folder.File(output));
    if (first.empty()) {
      first = files;
      EXPECT_EQ(files.size(), 13u);
    } else {
      EXPECT_TRUE(files == first) << orders[i];
    }
  }
}

TEST(JudgeProgramTest, OutOfMemoryLeavesNothing) {
#ifdef ZELK_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
#endif
  Place place;
  auto under = [&](long kibibytes) {
    return place.Run("a.cbr b.cbr big.cbr --jobs 1 -q",
                     "ulimit -v " + std::to_string(kibibytes) + " && ");
  };
  place.folder.Write("big.cbr", Cabrillo("E1E", {}));
  long base = 0;  // the smallest limit, in steps of 1 MiB, under which three small logs are judged
  for (long limit = 4096; limit <= 1024 * 1024 && base == 0; limit += 1024) {
    const SplitRun run = under(limit);
    if (run.exit_code == 0) base = limit;
    std::error_code ignored;
    fs::remove_all(place.folder.File("results"), ignored);
  }
  ASSERT_GT(base, 0);
  std::vector<std::string> qsos(200000, "14000 2026-03-14 1200 001 48N16E A1A 001 48N16E");
  place.folder.Write("big.cbr", Cabrillo("E1E", qsos));
  const SplitRun run = under(base + 16 * 1024);
  EXPECT_EQ(run.exit_code, 4) << run.err;
  EXPECT_EQ(run.err, "zelk-judge: not enough memory\n");
  EXPECT_EQ(testing::FileNames(place.folder.path()),
            (std::set<std::string>{"a.cbr", "b.cbr", "big.cbr"}));
}

}  // namespace
}  // namespace zelk

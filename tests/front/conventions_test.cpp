// Every companion program keeps the toolkit's conventions: each row of the table below is run
// against each program, the real binary in a folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/version.h"
#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::RunProgramSplit;
using testing::SplitRun;
using testing::TempFolder;

// A program and the inputs that show its conventions: a log it takes whole, one that gives a
// finding, and a value its own option refuses.
struct Program {
  const char* name;
  const char* binary;
  const char* good;       // a log with nothing to report
  const char* faulty;     // a log with something to report
  const char* bad_value;  // an option with a value it refuses
  bool writes_files;      // has -o
  // What gives a finding (exit 1): the faulty log, or for a program of many logs the good one
  // and the faulty one.
  const char* finding_arguments = "faulty.log";
  bool reads_folders = false;       // a folder given is read whole, not refused
  bool reads_zelk_settings = true;  // takes zelk's /X: settings and RORERO.CFG
};

constexpr char kZelkLog[] =
    "80 15-MAR-01 12:34 001 YU1ABC 017 55N37E\r\n"
    "40 15-MAR-01 12:40 002 DL1AB 018 50N10E\r\n";
constexpr char kZelkFaulty[] =
    "80 15-MAR-01 12:34 001 YU1ABC 017 55N37E\r\n"
    "30 15-MAR-01 12:35 002 YU1ABD 018 55N37E\r\n";
constexpr char kZelkConfig[] = "I LOGTYPE 4\r\nI CALL N0CALL\r\nI QTH 47N19E\r\n";
constexpr char kAdif[] =
    "header<EOH>\n"
    "<CALL:6>YU1ABC<QSO_DATE:8>20260315<TIME_ON:4>1234<FREQ:5>3.512<MODE:2>CW"
    "<STX:1>1<SRX_STRING:10>017 55N37E<EOR>\n";
constexpr char kCabrillo[] =
    "START-OF-LOG: 3.0\nCALLSIGN: N0CALL\nCLAIMED-SCORE: 54\n"
    "QSO:  3500 CW 2026-03-14 1200 N0CALL 001 47N19E YU1ABC 017 55N37E\nEND-OF-LOG:\n";
constexpr char kNoSubmission[] = "80 15-MAR-01 12:34 001 YU1ABC 017 55N37E\r\n";
constexpr char kAdifFaulty[] =
    "header<EOH>\n"
    "<CALL:6>YU1ABC<QSO_DATE:8>20260315<TIME_ON:4>1234<FREQ:6>10.115<MODE:2>CW"
    "<STX:1>1<SRX_STRING:10>017 55N37E<EOR>\n";

void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

const Program kPrograms[] = {
    {"zelk-check", ZELK_CHECK_BINARY, kZelkLog, kZelkFaulty, "--format=xml", false},
    {"zelk-import", ZELK_IMPORT_BINARY, kAdif, kAdifFaulty, "--output=", true},
    {"zelk-cabrillo", ZELK_CABRILLO_BINARY, kZelkLog, kZelkFaulty, "--output=", true},
    {"zelk-judge", ZELK_JUDGE_BINARY, kCabrillo, kNoSubmission, "--window=x", true,
     "contest.log faulty.log", true, false},
};

// A folder with the program's inputs: contest.log (good), faulty.log, and for the programs
// that read zelk logs their RORERO.CFG.
struct Workplace {
  explicit Workplace(const Program& program) {
    folder.Write("contest.log", program.good);
    folder.Write("faulty.log", program.faulty);
    if (program.name != std::string("zelk-import")) folder.Write("RORERO.CFG", kZelkConfig);
    fs::create_directory(folder.File("sub"));
    folder.Write("sub/Contest.Log", program.good);
  }
  SplitRun Run(const Program& program, const std::string& arguments) const {
    return RunProgramSplit(program.binary, folder.path(), arguments);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      names.push_back(fs::relative(entry.path(), folder.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  TempFolder folder;
};

class Conventions : public ::testing::TestWithParam<Program> {};

TEST_P(Conventions, HelpAndVersion) {
  const Program& program = GetParam();
  Workplace place(program);
  for (const char* help : {"-h", "--help", "contest.log --help"}) {
    SplitRun run = place.Run(program, help);
    EXPECT_EQ(run.exit_code, 0) << help;
    EXPECT_EQ(run.out.rfind("Usage: " + std::string(program.name) + " ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status:\n"), std::string::npos);
    EXPECT_EQ(run.err, "") << help;
  }
  SplitRun version = place.Run(program, "--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')),
            std::string(program.name) + " (ZELK log maker) " + kToolkitVersion);
  EXPECT_NE(version.out.find("MIT"), std::string::npos);
}

TEST_P(Conventions, AWrongCommandLineIsOneLineAndExitTwo) {
  const Program& program = GetParam();
  const std::string name = program.name;
  const std::string try_help = "Try '" + name + " --help'.\n";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--bogus contest.log", "unknown option --bogus"},
      {"-x contest.log", "unknown option -x"},
      {"--help=yes contest.log", "unknown option --help=yes"},
      {std::string(program.bad_value) + " contest.log", ""},
  };
  for (const Case& c : cases) {
    Workplace place(program);
    const std::vector<std::string> before = place.Entries();
    SplitRun run = place.Run(program, c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    if (!c.message.empty()) {
      EXPECT_EQ(run.err, name + ": " + c.message + "\n" + try_help);
    }
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - try_help.size()), try_help) << run.err;
    EXPECT_EQ(place.Entries(), before) << c.arguments;
  }
}

TEST_P(Conventions, ExitCodesTellHowTheRunEnded) {
  const Program& program = GetParam();
  struct Case {
    std::string arguments;
    int exit_code;
    std::string in_messages;  // a text that standard error must hold
  };
  const Case cases[] = {
      {"contest.log", 0, ""},
      {program.finding_arguments, 1, ""},
      {"nosuch.log", 2, "nosuch.log"},
      {"sub", program.reads_folders ? 0 : 2, program.reads_folders ? "" : "folder"},
      {"'bad\x1b[2Jname.log'", 2, "bad\\x1b[2Jname.log"},
  };
  for (const Case& c : cases) {
    Workplace place(program);
    SplitRun run = place.Run(program, c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << program.name << " " << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.in_messages), std::string::npos) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << c.arguments;
    if (c.exit_code == 2) {
      EXPECT_EQ(run.out.find("QSO"), std::string::npos) << run.out;
    }
  }
}

// As root, which reads every file, the program runs as nobody (setpriv, from util-linux).
TEST_P(Conventions, AnUnreadableLogSaysWhy) {
  const bool root = geteuid() == 0;
  if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root reads every file";
  const Program& program = GetParam();
  Workplace place(program);
  fs::permissions(place.folder.path(), fs::perms::all);  // nobody writes there too
  fs::permissions(place.folder.File("contest.log"), fs::perms::none);
  const std::string as_nobody = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  if (root &&
      RunProgramSplit(program.binary, place.folder.path(), "--version", as_nobody).exit_code != 0) {
    GTEST_SKIP() << "nobody cannot run " << program.binary;
  }
  SplitRun run = RunProgramSplit(program.binary, place.folder.path(), "contest.log", as_nobody);
  EXPECT_EQ(run.exit_code, 2) << run.err;
  EXPECT_NE(run.err.find("permission denied"), std::string::npos) << run.err;
}

TEST_P(Conventions, OutputThatCannotBeWrittenIsExitThree) {
  const Program& program = GetParam();
  Workplace place(program);
  const std::string command = "cd '" + place.folder.path() + "' && '" + program.binary +
                              "' contest.log > /dev/full 2> /dev/null < /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  if (!program.writes_files) return;
  place.folder.Write("taken.txt", "mine\n");
  SplitRun run = place.Run(program, "contest.log -o taken.txt");
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(place.folder.Read("taken.txt"), "mine\n");
  run = place.Run(program, "contest.log -o TAKEN.TXT");
  EXPECT_EQ(run.exit_code, 3) << "names match without regard to case";
  EXPECT_EQ(place.folder.Read("taken.txt"), "mine\n");
}

TEST_P(Conventions, NamesAreReadAsMsDosReadsThem) {
  const Program& program = GetParam();
  struct Case {
    std::string arguments;
    std::string written;  // the file that -o makes, for the programs that have it
  };
  const Case cases[] = {
      {"CONTEST.LOG -o out.txt", "out.txt"},
      {"'sub\\contest.log' -o 'SUB\\result.txt'", "sub/result.txt"},
      {"\"$PWD/contest.log\" -o \"$PWD/abs.txt\"", "abs.txt"},
      {"./contest.log -o ./dot.txt", "dot.txt"},
  };
  for (const Case& c : cases) {
    Workplace place(program);
    const std::string arguments =
        program.writes_files ? c.arguments : c.arguments.substr(0, c.arguments.find(" -o "));
    SplitRun run = place.Run(program, arguments);
    EXPECT_EQ(run.exit_code, 0) << program.name << " " << arguments << "\n" << run.err;
    if (program.writes_files) {
      EXPECT_TRUE(place.folder.Exists(c.written)) << arguments;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Conventions, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The programs that read zelk logs read zelk's settings and RORERO.CFG alike: the same log
// type from either, and a plain argument that starts with "/" is a file, not a setting.
TEST(ZelkSettingsConventions, EveryReaderOfZelkLogsReadsThemAlike) {
  for (const Program& program : kPrograms) {
    if (!program.reads_zelk_settings || program.name == std::string("zelk-import")) continue;
    struct Case {
      std::string config;
      std::string arguments;
      int exit_code;
    };
    const Case cases[] = {
        {"I LOGTYPE 4\r\nI CALL N0CALL\r\n", "contest.log", 0},
        {"I CALL N0CALL\r\n", "contest.log /l:4", 0},
        {"I CALL N0CALL\r\n", "contest.log /L:4", 0},
        {"I LOGTYPE 4\r\nI CALL N0CALL\r\n", "\"$PWD/contest.log\"", 0},
        {"I LOGTYPE 4\r\nI CALL N0CALL\r\nI INPUT contest.log\r\n", "", 0},
        {"I LOGTYPE 4\r\nI CALL N0CALL\r\n", "/i:contest.log", 0},
        {"I LOGTYPE 4\r\nI CALL N0CALL\r\n", "/z:contest.log", 2},
    };
    for (const Case& c : cases) {
      TempFolder folder;
      folder.Write("contest.log", kZelkLog);
      folder.Write("rorero.cfg", c.config);
      SplitRun run = RunProgramSplit(program.binary, folder.path(), c.arguments);
      EXPECT_EQ(run.exit_code, c.exit_code) << program.name << " " << c.arguments << "\n"
                                            << run.err << run.out;
    }
  }
}

}  // namespace
}  // namespace zelk

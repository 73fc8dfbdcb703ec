// Runs the real zelk-cabrillo binary on each case folder under tests/cabrillo/cases and
// compares what it writes byte for byte. A case folder holds:
//   input/ or input_from  the files copied into an empty folder before the run: those of
//                         input/, or of the folder that input_from names (relative to
//                         tests/cabrillo)
//   args                  the command line, if any
//   expected/stdout.txt   standard output
//   expected/stderr.txt   standard error
//   expected/exit_code
//   expected/files/       every file that the run creates, with its exact content
// The input files must come out unchanged, and the run may leave no other file.
// The refusals below (no log, bad options, an output file that cannot be made) are a table.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::FileNames;
using testing::ReadFile;
using testing::SplitRun;
using testing::TempFolder;
using testing::WithoutFinalLineEnds;

const fs::path kData = ZELK_CABRILLO_DATA;

// Runs zelk-cabrillo in `folder` with `arguments` (given to the shell as written), after the
// shell commands `before`.
SplitRun RunCabrillo(const std::string& folder, const std::string& arguments,
                     const std::string& before = "") {
  return testing::RunProgramSplit(ZELK_CABRILLO_BINARY, folder, arguments, before);
}

class CabrilloCase : public ::testing::TestWithParam<std::string> {};

TEST_P(CabrilloCase, WritesExactly) {
  const fs::path source = kData / "cases" / GetParam();
  const fs::path inputs_folder = fs::exists(source / "input_from")
                                     ? kData / WithoutFinalLineEnds(ReadFile(source / "input_from"))
                                     : source / "input";
  TempFolder folder;
  const std::set<std::string> inputs = FileNames(inputs_folder.string());
  for (const std::string& name : inputs) fs::copy_file(inputs_folder / name, folder.File(name));
  std::string args =
      fs::exists(source / "args") ? WithoutFinalLineEnds(ReadFile(source / "args")) : "";

  SplitRun run = RunCabrillo(folder.path(), args);

  EXPECT_EQ(std::to_string(run.exit_code),
            WithoutFinalLineEnds(ReadFile(source / "expected/exit_code")));
  EXPECT_EQ(run.out, ReadFile(source / "expected/stdout.txt"));
  EXPECT_EQ(run.err, ReadFile(source / "expected/stderr.txt"));
  const std::set<std::string> created = FileNames((source / "expected/files").string());
  for (const std::string& name : created) {
    EXPECT_EQ(folder.Read(name), ReadFile(source / "expected/files" / name)) << name;
  }
  for (const std::string& name : inputs) {
    EXPECT_EQ(folder.Read(name), ReadFile(inputs_folder / name)) << name << " changed";
  }
  std::set<std::string> expected_names = inputs;
  expected_names.insert(created.begin(), created.end());
  EXPECT_EQ(FileNames(folder.path()), expected_names);
}

INSTANTIATE_TEST_SUITE_P(Cases, CabrilloCase,
                         ::testing::ValuesIn(testing::SubfolderNames((kData / "cases").string())),
                         [](const auto& info) { return info.param; });

struct Refusal {
  const char* what;
  const char* arguments;
  const char* before;  // shell commands run first
  int exit_code;
  const char* err;
};

// Each runs in a folder with ZELK.IN and OLD.CBR, which must stay as they are. The log's
// Cabrillo text is longer than the 1024 bytes that "ulimit -f 1" allows.
const Refusal kRefusals[] = {
    {"log missing", "/c:n0call /i:absent.log", "", 2,
     "ABSENT.LOG: error: the log cannot be read: no such file\n"},
    {"plain log argument missing", "/c:n0call absent.log", "", 2,
     "absent.log: error: the log cannot be read: no such file\n"},
    {"two logs", "/c:n0call /i:zelk.in other.log", "", 2,
     "zelk-cabrillo: more than one file given: ZELK.IN and other.log\nTry 'zelk-cabrillo "
     "--help'.\n"},
    {"the call that stands for none", "/c:writeurcallhere", "", 2,
     "zelk-cabrillo: no own call is set (the log would carry WRITEURCALLHERE); give it as "
     "/C:CALL or as CALL in RORERO.CFG\n"},
    {"no own call", "", "", 2,
     "zelk-cabrillo: no own call is set (the log would carry WriteUrCallHere); give it as "
     "/C:CALL or as CALL in RORERO.CFG\n"},
    {"own call with a blank", "'/c:n0 call'", "", 2,
     "zelk-cabrillo: the own call \"N0 CALL\" is not one word, which a QSO: line needs; give "
     "it as /C:CALL\n"},
    {"own call a blank", "'/c: '", "", 2,
     "zelk-cabrillo: the own call \" \" is not one word, which a QSO: line needs; give it as "
     "/C:CALL\n"},
    {"malformed header value", "/c:n0call --category-power=lowest", "", 2,
     "zelk-cabrillo: option --category-power: \"lowest\" is not HIGH, LOW or QRP\nTry "
     "'zelk-cabrillo --help'.\n"},
    {"output exists", "/c:n0call -o OLD.CBR", "", 3,
     "zelk-cabrillo: OLD.CBR exists already; nothing was written\n"},
    {"output folder missing", "/c:n0call -o absent/NEW.CBR", "", 3,
     "zelk-cabrillo: absent/NEW.CBR cannot be created; nothing was written\n"},
    {"output file cannot be written", "/c:n0call -o NEW.CBR", "ulimit -f 1 && ", 3,
     "zelk-cabrillo: NEW.CBR cannot be written; nothing was written\n"},
};

TEST(ZelkCabrilloTest, RefusesWithoutLeavingAFile) {
  std::string log;
  for (int minute = 10; minute < 30; ++minute) {
    log += "14.0 01-04-2001 10:" + std::to_string(minute) + " X1AA 599 599 001 55N37E\n";
  }
  for (const Refusal& r : kRefusals) {
    TempFolder folder;
    folder.Write("ZELK.IN", log);
    folder.Write("OLD.CBR", "START-OF-LOG: 3.0\n");
    SplitRun run = RunCabrillo(folder.path(), r.arguments, r.before);
    EXPECT_EQ(run.exit_code, r.exit_code) << r.what;
    EXPECT_EQ(run.out, "") << r.what;
    EXPECT_EQ(run.err, r.err) << r.what;
    EXPECT_EQ(FileNames(folder.path()), (std::set<std::string>{"OLD.CBR", "ZELK.IN"})) << r.what;
    EXPECT_EQ(folder.Read("OLD.CBR"), "START-OF-LOG: 3.0\n") << r.what;
  }
}

}  // namespace
}  // namespace zelk

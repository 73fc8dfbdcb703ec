// Runs the real zelk-check binary on each case folder under tests/check/cases and compares
// what it prints and its exit code exactly. A case folder holds:
//   input/                files copied into an empty folder before the run
//   args                  the command line
//   expected/stdout.txt   standard output and standard error
//   expected/exit_code
// The run may change and leave no file.

#include <gtest/gtest.h>

#include <algorithm>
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
using testing::TempFolder;

const fs::path kCases = fs::path(ZELK_CHECK_DATA) / "cases";

class CheckCase : public ::testing::TestWithParam<std::string> {};

TEST_P(CheckCase, PrintsExactly) {
  const fs::path source = kCases / GetParam();
  TempFolder folder;
  const std::set<std::string> inputs = FileNames((source / "input").string());
  for (const std::string& name : inputs) fs::copy_file(source / "input" / name, folder.File(name));
  std::string args =
      fs::exists(source / "args") ? testing::WithoutFinalLineEnds(ReadFile(source / "args")) : "";

  testing::ZelkRun run = testing::RunProgram(ZELK_CHECK_BINARY, folder.path(), args);

  EXPECT_EQ(std::to_string(run.exit_code),
            testing::WithoutFinalLineEnds(ReadFile(source / "expected/exit_code")));
  EXPECT_EQ(run.console, ReadFile(source / "expected/stdout.txt"));
  EXPECT_EQ(FileNames(folder.path()), inputs);
  for (const std::string& name : inputs) {
    EXPECT_EQ(folder.Read(name), ReadFile(source / "input" / name)) << name << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckCase,
                         ::testing::ValuesIn(testing::SubfolderNames(kCases.string())),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zelk

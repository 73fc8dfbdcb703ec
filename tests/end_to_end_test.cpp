// Runs the real zelk binary on each case folder under tests/e2e and compares everything it
// leaves behind byte for byte. A case folder holds:
//   input/            files copied into an empty folder before the run
//   args              the command line, if any
//   expected/console.txt  the console output, with the elapsed time written as MM:SS
//   expected/exit_code
//   expected/files/   every file that the run creates, with its exact content
// Files of input/ that are not in expected/files/ must come out unchanged, and the run may
// leave no other file.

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
using testing::RunZelk;
using testing::TempFolder;
using testing::WithoutElapsedTime;

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, OutputMatchesExactly) {
  const fs::path source = fs::path(ZELK_TEST_DATA) / GetParam();
  TempFolder folder;
  const std::set<std::string> inputs = FileNames((source / "input").string());
  for (const std::string& name : inputs) {
    fs::copy_file(source / "input" / name, folder.File(name));
  }
  std::string args =
      fs::exists(source / "args") ? testing::WithoutFinalLineEnds(ReadFile(source / "args")) : "";

  testing::ZelkRun run = RunZelk(folder.path(), args);

  EXPECT_EQ(std::to_string(run.exit_code),
            testing::WithoutFinalLineEnds(ReadFile(source / "expected/exit_code")));
  EXPECT_EQ(WithoutElapsedTime(run.console), ReadFile(source / "expected/console.txt"));

  const std::set<std::string> created = FileNames((source / "expected/files").string());
  for (const std::string& name : created) {
    EXPECT_EQ(folder.Read(name), ReadFile(source / "expected/files" / name)) << name;
  }
  for (const std::string& name : inputs) {
    if (created.count(name) == 0) {
      EXPECT_EQ(folder.Read(name), ReadFile(source / "input" / name)) << name << " changed";
    }
  }
  std::set<std::string> expected_names = inputs;
  expected_names.insert(created.begin(), created.end());
  EXPECT_EQ(FileNames(folder.path()), expected_names);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd,
                         ::testing::ValuesIn(testing::SubfolderNames(ZELK_TEST_DATA)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zelk

// zelk-check must agree with zelk: on every end-to-end case and every sample log, the lines
// that zelk-check calls errors, with the comments that it notes, are zelk's skip list, its
// coordinate warnings are zelk's, and its summary holds the figures of zelk's console and
// summary sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_table.h"
#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

struct Source {
  std::string name;
  fs::path input;  // the files to copy; it may not exist
  std::string args;

  friend void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }
};

std::vector<Source> Sources() {
  std::vector<Source> sources;
  for (const auto& entry : fs::directory_iterator(ZELK_TEST_DATA)) {
    fs::path args = entry.path() / "args";
    sources.push_back({"e2e_" + entry.path().filename().string(), entry.path() / "input",
                       fs::exists(args) ? testing::WithoutFinalLineEnds(ReadFile(args)) : ""});
  }
  for (const auto& entry : fs::directory_iterator(ZELK_EXAMPLES)) {
    // The sample logs of the layouts; examples/season holds a judge's season.
    if (!entry.path().filename().string().starts_with("layout")) continue;
    sources.push_back({"example_" + entry.path().filename().string(), entry.path(), ""});
  }
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.name < b.name; });
  return sources;
}

// What zelk says: the skipped line numbers, the warned line numbers, and its counts.
struct ZelkSays {
  std::vector<int> skipped, warned;
  int skipped_count = -1, warning_count = -1;
};

ZelkSays ReadConsole(const std::string& console) {
  ZelkSays says;
  std::istringstream lines(console);
  std::string line;
  bool in_skip_list = false;
  while (std::getline(lines, line)) {
    if (line.rfind("Skip because of invalid data.", 0) == 0) {
      in_skip_list = true;
      continue;
    }
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "Skipped lines %d, warnings %d.", &a, &b) == 2) {
      says.skipped_count = a;
      says.warning_count = b;
    }
    size_t at = line.find(") in line ");
    if (line.rfind("Warning: invalid coordinates (", 0) == 0 && at != std::string::npos) {
      says.warned.push_back(std::stoi(line.substr(at + 10)));
      in_skip_list = false;
      continue;
    }
    bool numbers = in_skip_list && !line.empty() &&
                   line.find_first_not_of("0123456789, ") == std::string::npos;
    if (!numbers) {
      in_skip_list = false;
      continue;
    }
    std::istringstream entries(line);
    int number;
    char comma;
    while (entries >> number >> comma) says.skipped.push_back(number);
  }
  return says;
}

// The figures of the submission file: final score, band changes, valid QSOs, QSOs listed.
struct SheetSays {
  std::string final_score, band_changes;
  int valid = -1, listed = 0;
};

SheetSays ReadSheet(const std::string& sheet) {
  SheetSays says;
  std::istringstream lines(sheet);
  std::string line;
  bool listing = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Final Score", 0) == 0) says.final_score = line.substr(11);
    if (line.rfind("Total number of band changes:", 0) == 0) says.band_changes = line.substr(29);
    if (line.rfind("   valid QSOs:", 0) == 0) says.valid = std::stoi(line.substr(line.rfind(' ')));
    if (line.rfind("DATE      TIME", 0) == 0) {
      listing = true;
      continue;
    }
    if (listing && line.rfind("----", 0) == 0) listing = false;
    if (listing && line.size() > 60) ++says.listed;
  }
  says.final_score.erase(0, says.final_score.find_first_not_of(' '));
  says.band_changes.erase(0, says.band_changes.find_first_not_of(' '));
  return says;
}

class Agreement : public ::testing::TestWithParam<Source> {};

TEST_P(Agreement, CheckerSaysWhatZelkDoes) {
  const Source& source = GetParam();
  TempFolder zelk_folder, check_folder;
  std::set<std::string> inputs;
  if (fs::exists(source.input)) {
    for (const auto& entry : fs::directory_iterator(source.input)) {
      inputs.insert(entry.path().filename().string());
      fs::copy_file(entry.path(), zelk_folder.File(entry.path().filename().string()));
      fs::copy_file(entry.path(), check_folder.File(entry.path().filename().string()));
    }
  }
  testing::ZelkRun zelk = testing::RunZelk(zelk_folder.path(), source.args);
  testing::SplitRun check = testing::RunProgramSplit(ZELK_CHECK_BINARY, check_folder.path(),
                                                     source.args + " --format=json");
  ZelkSays console = ReadConsole(zelk.console);

  std::vector<int> skipped_lines, warnings;
  nlohmann::json summary;
  int problems = 0;  // errors and warnings, which make the exit code 1
  std::istringstream objects(check.out);
  std::string text;
  while (std::getline(objects, text)) {
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(object.is_discarded()) << text;
    if (object.contains("summary")) summary = object["summary"];
    // Every line that zelk skips is an error, or the note of a comment.
    const bool skipped = object.value("severity", "") == "error" ||
                         object.value("code", "") == KindOf(Check::kComment).code;
    if (skipped && object["line"] != 0) skipped_lines.push_back(object["line"]);
    if (object.value("code", "") == "invalid-coordinates") warnings.push_back(object["line"]);
    const std::string severity = object.value("severity", "");
    if (severity == "error" || severity == "warning") ++problems;
  }
  EXPECT_EQ(skipped_lines, console.skipped);
  EXPECT_EQ(warnings, console.warned);
  if (zelk.exit_code == 2) {
    EXPECT_EQ(check.exit_code, 2);
    return;
  }
  ASSERT_FALSE(summary.is_null()) << check.out;
  EXPECT_EQ(check.exit_code, problems == 0 ? 0 : 1);
  EXPECT_EQ(summary["lines_rejected"], console.skipped_count);
  EXPECT_EQ(summary["coordinate_warnings"], console.warning_count);

  std::string output;  // the file that zelk made, if it made one
  for (const auto& entry : fs::directory_iterator(zelk_folder.path())) {
    if (inputs.count(entry.path().filename().string()) == 0) output = entry.path().string();
  }
  if (zelk.exit_code != 0) return;  // zelk wrote nothing to compare the totals with
  ASSERT_FALSE(output.empty());
  SheetSays sheet = ReadSheet(ReadFile(output));
  char score[64];
  std::snprintf(score, sizeof score, "%.1f", summary["claimed_score"].get<double>());
  EXPECT_EQ(score, sheet.final_score);
  EXPECT_EQ(std::to_string(summary["band_changes"].get<int>()), sheet.band_changes);
  EXPECT_EQ(summary["qsos_stored"], sheet.listed);
  // A QSO that is neither valid nor out of range (each warning is one) is a duplicate.
  EXPECT_EQ(summary["duplicates"].get<int>(),
            sheet.listed - sheet.valid - summary["coordinate_warnings"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(EveryLog, Agreement, ::testing::ValuesIn(Sources()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelk

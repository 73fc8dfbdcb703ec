// The results site as zelk-judge writes it into its folder: the real program on the sample
// season and on an operator's one log. index.html and a page in stations/ for every judged
// log, the index's rows with the checked scores of results.csv, every link resolving to a file
// of the folder, and no page reaching for anything outside itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::RunProgramSplit;
using testing::SplitRun;
using testing::TempFolder;

// The stems of the files in `folder` whose names end in `extension`.
std::set<std::string> Stems(const fs::path& folder, const std::string& extension) {
  std::set<std::string> stems;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == extension) stems.insert(entry.path().stem().string());
  }
  return stems;
}

// Every value of the attribute `name` ("href") in `page`, in order.
std::vector<std::string> Attributes(const std::string& page, const std::string& name) {
  std::vector<std::string> values;
  const std::string start = " " + name + "=\"";
  for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
    const size_t from = at + start.size();
    values.push_back(page.substr(from, page.find('"', from) - from));
  }
  return values;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The call and checked score of each row of results.csv (its second and fifth fields; the
// sample's calls and categories hold no comma).
std::vector<std::pair<std::string, std::string>> CheckedScores(const std::string& csv) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    rows.emplace_back(fields.at(1), fields.at(4));
  }
  return rows;
}

// What every page of `site` must be: a page of stations/ links only to ../index.html and
// within itself, the index only to stations/ files that exist; no page names an address of
// the web or a file to load.
void ExpectPagesSelfContained(const fs::path& site) {
  std::vector<fs::path> pages = {site / "index.html"};
  for (const auto& entry : fs::directory_iterator(site / "stations")) pages.push_back(entry.path());
  for (const fs::path& file : pages) {
    const std::string page = testing::ReadFile(file.string());
    const std::string name = fs::relative(file, site).string();
    EXPECT_EQ(Lower(page).find("http"), std::string::npos) << name;
    EXPECT_EQ(Lower(page).find("src="), std::string::npos) << name;
    const bool index = name == "index.html";
    for (const std::string& href : Attributes(page, "href")) {
      if (href.starts_with("#")) continue;
      if (index) {
        EXPECT_TRUE(href.starts_with("stations/")) << name << ": " << href;
      } else {
        EXPECT_EQ(href, "../index.html") << name;
      }
      EXPECT_TRUE(fs::is_regular_file(file.parent_path() / href)) << name << ": " << href;
    }
    if (!index) {
      EXPECT_NE(page.find("href=\"../index.html\""), std::string::npos) << name;
    }
  }
}

TEST(SiteFolderTest, TheSampleSeasonHasAPagePerLogLinkedFromTheIndex) {
  TempFolder folder;
  const std::string examples = ZELK_EXAMPLES;
  const SplitRun run =
      RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(),
                      "-q --period=2026-03-14T12:00,2026-03-15T11:59 --rulings=" + examples +
                          "/season/rulings.txt -o site " + examples + "/season/logs");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const fs::path site = folder.File("site");
  const std::set<std::string> pages = Stems(site / "stations", ".html");
  EXPECT_EQ(pages, Stems(site / "lcr", ".txt"));
  EXPECT_EQ(pages.size(), 21u);
  EXPECT_EQ(std::distance(fs::directory_iterator(site / "stations"), fs::directory_iterator()), 21);

  // A row per judged log, with the checked score of results.csv and a link to its page.
  const std::string index = folder.Read("site/index.html");
  const auto scores = CheckedScores(folder.Read("site/results.csv"));
  EXPECT_EQ(scores.size(), pages.size());
  for (const auto& [call, checked] : scores) {
    const size_t row = index.find("<tr data-call=\"" + call + "\">");
    ASSERT_NE(row, std::string::npos) << call;
    const size_t cell = index.find("<td class=\"checked\">", row) + 20;
    EXPECT_EQ(index.substr(cell, index.find('<', cell) - cell), checked) << call;
  }
  EXPECT_EQ(Attributes(index, "href").size(), pages.size());
  EXPECT_EQ(Attributes(index, "data-call").size(), pages.size());
  ExpectPagesSelfContained(site);
}

// An operator judges the own ZELK.OUT alone: the folder holds the same site, an index of one
// row and the station's page, which links back to it.
TEST(SiteFolderTest, AnOperatorsOwnLogGetsItsPageAndAnIndex) {
  TempFolder folder;
  const fs::path sample = fs::path(ZELK_EXAMPLES) / "layout1";
  fs::copy_file(sample / "contest.log", folder.File("contest.log"));
  fs::copy_file(sample / "RORERO.CFG", folder.File("RORERO.CFG"));
  ASSERT_EQ(testing::RunZelk(folder.path()).exit_code, 0);
  const SplitRun run = RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(), "ZELK.OUT -o mysite");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder.File("mysite"))) {
    files.push_back(fs::relative(entry.path(), folder.File("mysite")).string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"index.html", "lcr", "lcr/N0CALL.txt", "logs.csv",
                                             "results.csv", "stations", "stations/N0CALL.html",
                                             "summary.txt", "verdicts.jsonl"}));
  const std::string index = folder.Read("mysite/index.html");
  EXPECT_NE(index.find("<p>Judged alone: no log names another log"), std::string::npos);
  EXPECT_EQ(Attributes(index, "href"), std::vector<std::string>{"stations/N0CALL.html"});
  ExpectPagesSelfContained(folder.File("mysite"));
}

}  // namespace
}  // namespace zelk

// The judge against the truth of a generated season: bench/'s generator makes a small season
// (stations that send no log, checklogs, clocks off by up to 20 minutes, jitter, every kind
// of fault, ZELK.OUT files written by zelk and Cabrillo logs by zelk-cabrillo) and knows the
// class of every QSO. Each file is read as the program reads it and the season judged with
// the generator's period and window; every class must be found with at least 97 % recall and
// precision. The QSOs that the logs leave open (both stations busted each other's call, a
// busted call that lands on a real station with a QSO that fits, ...) are counted apart and
// shown, not held against the judge.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "judge/judge.h"
#include "judge/qso_class.h"
#include "judge/submission_reader.h"
#include "season_generator.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using bench::kAmbiguousPrefix;

constexpr double kLeastShare = 0.97;

// The generator's truth file: (log, line) -> class as written.
std::map<std::pair<std::string, int32_t>, std::string> ReadTruth(const std::string& path) {
  std::map<std::pair<std::string, int32_t>, std::string> truth;
  std::istringstream in(testing::ReadFile(path));
  std::string row;
  std::getline(in, row);
  EXPECT_EQ(row, bench::kTruthHeader);
  while (std::getline(in, row)) {
    const size_t first = row.find(',');
    const size_t second = row.find(',', first + 1);
    truth[{row.substr(0, first), std::stoi(row.substr(first + 1, second - first - 1))}] =
        row.substr(second + 1);
  }
  return truth;
}

std::vector<Submission> ReadLogs(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  std::vector<Submission> logs;
  for (const std::string& file : files) {
    SubmissionRead read = ReadSubmission(file, testing::ReadFile(file));
    EXPECT_TRUE(read.ok) << file << ": " << read.reason;
    if (read.ok) logs.push_back(std::move(read.submission));
  }
  return logs;
}

std::string ClassName(QsoClass value) {
  return std::string(ClassRow(value).name);
}

TEST(GroundTruthTest, JudgedClassesAgreeWithTheGeneratedSeason) {
  testing::TempFolder folder;
  bench::SeasonOptions options;
  options.stations = 250;
  options.seed = 2027;
  options.qsos_per_log = 80;
  options.fault_percent = 300;  // three times the rates of big contests, for every class
  bench::SeasonSummary summary;
  std::string error;
  const std::string season = folder.File("season");
  ASSERT_TRUE(bench::GenerateSeason(season, options, &summary, &error)) << error;

  std::vector<Submission> logs = ReadLogs(season + "/" + bench::kLogsFolder);
  ASSERT_EQ(static_cast<int32_t>(logs.size()), summary.logs);
  JudgeRules rules;
  rules.period_from = bench::SeasonPeriodFrom();
  rules.period_to = bench::SeasonPeriodFrom() + bench::kPeriodMinutes - 1;
  rules.window = bench::kSeasonWindow;
  rules.jobs = 4;
  const JudgedSeason judged = JudgeSeason(std::move(logs), Rulings{}, rules);
  const auto truth = ReadTruth(season + "/" + bench::kTruthFile);

  // (true class, judged class) -> QSOs; and the ambiguous ones apart, by what was meant.
  std::map<std::pair<std::string, std::string>, int64_t> agreed, ambiguous;
  int64_t judged_qsos = 0;
  for (const LogVerdict& log : judged.logs) {
    for (size_t i = 0; i < log.qsos.size(); ++i) {
      const int32_t line = log.submission.qsos[i].line;
      const auto found = truth.find({log.submission.call, line});
      ASSERT_NE(found, truth.end()) << log.submission.call << " line " << line;
      const std::string said = ClassName(log.qsos[i].value);
      const std::string& meant = found->second;
      if (meant.starts_with(kAmbiguousPrefix)) {
        ++ambiguous[{meant.substr(sizeof kAmbiguousPrefix - 1), said}];
      } else {
        ++agreed[{meant, said}];
      }
      ++judged_qsos;
    }
  }
  EXPECT_EQ(judged_qsos, static_cast<int64_t>(truth.size())) << "every QSO of the truth judged";
  int64_t left_out = 0;
  for (const auto& [classes, count] : ambiguous) left_out += count;
  EXPECT_LE(left_out * 100, judged_qsos) << "at most 1 % of the QSOs ambiguous";

  std::ostringstream table;
  table << "class            truth  judged  recall  precision\n";
  for (const QsoClassRow& row : kQsoClasses) {
    const std::string name(row.name);
    int64_t meant = 0, said = 0, both = 0;
    for (const auto& [classes, count] : agreed) {
      meant += classes.first == name ? count : 0;
      said += classes.second == name ? count : 0;
      both += classes.first == name && classes.second == name ? count : 0;
    }
    const double recall = meant == 0 ? 0 : static_cast<double>(both) / static_cast<double>(meant);
    const double precision = said == 0 ? 0 : static_cast<double>(both) / static_cast<double>(said);
    char line[128];
    std::snprintf(line, sizeof line, "%-16s %5lld  %6lld  %6.4f  %9.4f\n", name.c_str(),
                  static_cast<long long>(meant), static_cast<long long>(said), recall, precision);
    table << line;
    EXPECT_GT(meant, 0) << "the season has no QSO of class " << name;
    EXPECT_GE(recall, kLeastShare) << name;
    EXPECT_GE(precision, kLeastShare) << name;
  }
  for (const auto& [classes, count] : agreed) {
    if (classes.first != classes.second) {
      table << "  meant " << classes.first << ", judged " << classes.second << ": " << count
            << "\n";
    }
  }
  table << "ambiguous, left out (meant, judged):";
  for (const auto& [classes, count] : ambiguous) {
    table << " " << classes.first << "/" << classes.second << " " << count;
  }
  std::printf("%s\n", table.str().c_str());
}

}  // namespace
}  // namespace zelk

#include "judge/report_folder.h"

#include <atomic>
#include <functional>
#include <string>

#include "judge/log_checking_report.h"
#include "judge/parallel_work.h"
#include "judge/report_index.h"
#include "judge/report_logs.h"
#include "judge/report_results.h"
#include "judge/report_summary.h"
#include "judge/report_verdicts.h"
#include "judge/site_folder.h"

namespace zelk {

namespace {

// Creates the file `name` of `folder`, has `write` fill it and publishes it.
bool WriteFile(OutputFolder& folder, const std::string& name,
               const std::function<bool(TextOutput&)>& write) {
  OutputFile file(LineEnds::kPlain);
  if (!file.Create(folder.PathOf(name))) return false;
  if (!write(file)) return false;
  return file.Publish() == PublishResult::kPublished;
}

}  // namespace

bool WriteJudgeReports(OutputFolder& folder, const JudgedSeason& season,
                       const std::vector<FileOutcome>& files, const JudgeRules& rules,
                       const Rulings& rulings, int32_t jobs) {
  const SeasonIndex index = IndexSeason(season, rulings, jobs);
  if (!WriteFile(folder, kResultsFile,
                 [&](TextOutput& out) { return WriteResults(season, out); }) ||
      !WriteFile(folder, kLogsFile,
                 [&](TextOutput& out) { return WriteLogsListing(files, season, rulings, out); }) ||
      !WriteFile(folder, kSummaryFile, [&](TextOutput& out) {
        return WriteSummary(season, index, files, rules, rulings, out);
      })) {
    return false;
  }
  if (!folder.AddFolder(kLcrFolder)) return false;
  const std::vector<std::string> names = LcrFileNames(season);
  std::atomic<bool> failed{false};
  ForEachItem(season.logs.size(), jobs, [&](size_t log) {
    if (failed) return;
    const std::string name = std::string(kLcrFolder) + "/" + names[log];
    if (!WriteFile(folder, name, [&](TextOutput& out) {
          return WriteLogCheckingReport(season, index, log, rules, rulings, out);
        })) {
      failed = true;
    }
  });
  if (failed) return false;
  if (!WriteResultsSite(folder, season, index, rules, rulings, jobs)) return false;
  return WriteFile(folder, kVerdictsFile,
                   [&](TextOutput& out) { return WriteVerdicts(season, jobs, out); });
}

}  // namespace zelk

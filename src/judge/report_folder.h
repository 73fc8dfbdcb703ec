#pragma once

#include <cstdint>
#include <vector>

#include "judge/file_outcome.h"
#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "platform/output_folder.h"

namespace zelk {

// The names of the reports in the output folder.
inline constexpr char kResultsFile[] = "results.csv";
inline constexpr char kVerdictsFile[] = "verdicts.jsonl";
inline constexpr char kLogsFile[] = "logs.csv";
inline constexpr char kSummaryFile[] = "summary.txt";
inline constexpr char kLcrFolder[] = "lcr";

// Writes every report of the judged `season` into `folder` (open, not yet published):
// results.csv, verdicts.jsonl, logs.csv (of `files`), summary.txt, lcr/CALL.txt for each
// log and the results site (WriteResultsSite: index.html, stations/CALL.html), on `jobs` threads;
// the bytes do not depend on them. Returns false at the first file that cannot be created or
// written; what was written stays in the hidden folder for the caller to discard.
bool WriteJudgeReports(OutputFolder& folder, const JudgedSeason& season,
                       const std::vector<FileOutcome>& files, const JudgeRules& rules,
                       const Rulings& rulings, int32_t jobs);

}  // namespace zelk

#pragma once

#include <cstdint>

#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/report_index.h"
#include "judge/rulings.h"
#include "platform/output_folder.h"

namespace zelk {

// The names of the results site in the output folder.
inline constexpr char kSiteIndexFile[] = "index.html";
inline constexpr char kStationsFolder[] = "stations";

// Writes the results site of the judged `season` into `folder` (open, not yet published):
// index.html (ResultsIndexPage) and stations/NAME.html (StationPage, linked back to the
// index) for every judged log, also when there is only one or the season was judged alone.
// The pages are made on `jobs` threads, each by one thread; the bytes do not depend on them.
// `index`, `rules` and `rulings` are those of the other reports. Returns false at the first
// file that cannot be created or written; what was written stays in the hidden folder for the
// caller to discard.
bool WriteResultsSite(OutputFolder& folder, const JudgedSeason& season, const SeasonIndex& index,
                      const JudgeRules& rules, const Rulings& rulings, int32_t jobs);

}  // namespace zelk

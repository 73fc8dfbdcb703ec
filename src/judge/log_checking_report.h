#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/report_index.h"
#include "judge/rulings.h"
#include "platform/text_output.h"

namespace zelk {

// The file name in lcr/ of each log of `season`, in the order of the logs: the call with every
// character other than a letter, a digit or "-" as "-" ("K1ABC/P" gives "K1ABC-P.txt"), at
// most 100 characters of it, a "-" after a name that Windows keeps for a device (CON, NUL,
// COM1, ...); a name already given to a log of an earlier call gets "~2", "~3", ... before
// ".txt". The same calls always give the same names.
std::vector<std::string> LcrFileNames(const JudgedSeason& season);

// Writes the log checking report of the log `log` of `season`: its file, category, status,
// position and clock offset; the notes from the reading (on the whole file, then on its lines
// by line: the lines that are no QSO and why), nothing when there are none; the claimed and
// checked score with the arithmetic between them; the count of each class; every QSO that is
// not ok, or that a ruling touched, with its class, the evidence in words in this log's own logged
// times (the other log's time quoted) and its penalty; then the QSOs in which others copied this
// station's call or exchange wrong. `rules` gives the period, window and penalty factor the season
// was judged by. Returns false when `out` failed.
bool WriteLogCheckingReport(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                            const JudgeRules& rules, const Rulings& rulings, TextOutput& out);

}  // namespace zelk

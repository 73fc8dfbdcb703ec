#pragma once

#include <string_view>

#include "judge/judged_season.h"
#include "platform/text_output.h"

namespace zelk {

// The header row of results.csv.
inline constexpr std::string_view kResultsHeader =
    "rank,call,category,claimed,checked,qsos,credited,ok,dupe,nil,busted_call,busted_exchange,"
    "wrong_band,unique,unverified,out_of_period,self,penalty,error_rate,clock_offset,band_changes";

// Writes results.csv: the header row, then one row per judged log, the ranked ones first by
// rank and call, then the checklogs and excluded logs by call with an empty rank. Scores have
// one decimal, the error rate ((nil + busted-call + busted-exchange) over all the log's QSOs)
// four, the penalty the decimals it needs (at most two). Returns false when `out` failed.
bool WriteResults(const JudgedSeason& season, TextOutput& out);

}  // namespace zelk

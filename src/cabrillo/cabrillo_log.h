#pragma once

#include <functional>
#include <string_view>

#include "contest/settings.h"
#include "scoring/scored_log.h"

namespace zelk {

// Receives the text of a Cabrillo log piece by piece.
using TextSink = std::function<void(std::string_view text)>;

inline constexpr char kCabrilloCreatedBy[] = "zelk-cabrillo 1.1";

// Writes `scored` as a Cabrillo 3.0 log: the header (contest ZELK, the own call, CW, the
// claimed score rounded to a whole number), one QSO: line per stored QSO in the order of the
// listing (frequency in kHz, date and time with the time offset applied, own call, sent
// serial and own position, partner's call, received serial and position; duplicates too) and
// END-OF-LOG:. Line ends are LF. The walk splits each QSO's time into scored.date_time.
void WriteCabrilloLog(const RunSettings& settings, ScoredLog& scored, const TextSink& sink);

}  // namespace zelk

#pragma once

#include <string>
#include <string_view>

#include "contest/settings.h"
#include "input/date_time.h"
#include "platform/text_output.h"
#include "scoring/scored_log.h"
#include "tables/qso_table.h"

namespace zelk {

inline constexpr char kCabrilloCreatedBy[] = "zelk-cabrillo 1.1";

// True when `call` can stand as one field of a QSO: line: not empty, and no blank, tab or
// other control character that would split the field or end the line.
bool IsCabrilloCallField(std::string_view call);

// One QSO: line, without its line end, in the columns of the Cabrillo 3.0 QSO template
//   QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ******
// with this contest's exchange in the two exchange columns: the serial (at least three
// digits, as the listing writes it) right-aligned where the template has the RST, the
// position (55N37E, 33S70W) where it has the exchange. The frequency is the lower edge of the
// QSO's band in kHz (3500 for 80 m), since a ZELK log gives only the band; date and time are
// those of the listing (time offset applied). A value wider than its column pushes the rest
// of the line to the right, one blank after it; later fields go back to their columns as
// soon as there is room. The last field has no blanks after it. Splits the QSO's time into
// `date_time`.
std::string CabrilloQsoLine(const QsoRecord& qso, const std::string& own_call,
                            const std::string& own_position, DateTimeState& date_time);

// A position as Cabrillo exchanges write it, in whole degrees as the listing rounds them:
// 55N37E, 33S70W; a zero is 0N or 0E.
std::string CabrilloPosition(double latitude, double longitude);

// Writes `scored` as a Cabrillo 3.0 log to `out`: START-OF-LOG: 3.0, CONTEST: ZELK,
// CALLSIGN: (the own call), CATEGORY-MODE: CW, CLAIMED-SCORE: (the final score rounded to a
// whole number, halves away from zero), CREATED-BY:, one QSO: line per stored QSO in the
// order of the listing, duplicates too, and END-OF-LOG:. Lines end in "\n"; `out` decides
// how they end on its medium. Returns false when `out` failed.
// REQUIRES: IsCabrilloCallField(settings.own_call).
bool WriteCabrilloLog(const RunSettings& settings, ScoredLog& scored, TextOutput& out);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cabrillo/qso_line_numbers.h"
#include "contest/settings.h"
#include "platform/text_output.h"
#include "report/listing_row.h"
#include "scoring/scored_log.h"
#include "settings/cabrillo_header.h"
#include "tables/qso_table.h"

namespace zelk {

// The program's name, which CREATED-BY: writes before the toolkit's version.
inline constexpr char kCabrilloProgramName[] = "zelk-cabrillo";

// Why a QSO whose time the time offset has carried out of the calendar is left out.
inline constexpr char kOutOfCalendarReason[] =
    "the time offset carries its time out of the calendar (years 1 to 9999)";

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
// soon as there is room. The last field has no blanks after it. The values are those of the
// QSO's listing row; a row outside the calendar (year 0) gives the date 0000-00-00.
std::string CabrilloQsoLine(const ListingRow& row, const std::string& own_call,
                            const std::string& own_position);

// A position as Cabrillo exchanges write it, in whole degrees as the listing rounds them:
// 55N37E, 33S70W; a zero is 0N or 0E.
std::string CabrilloPosition(double latitude, double longitude);

// Receives each QSO that WriteCabrilloLog leaves out; the caller decides what it looks like.
class CabrilloReporter {
 public:
  virtual ~CabrilloReporter() = default;
  // `qso`, stored from line `line_number` of the log (0 when not known), is not written;
  // `reason` says why.
  virtual void QsoLeftOut(int32_t line_number, const QsoRecord& qso, std::string_view reason) = 0;
};

// What WriteCabrilloLog wrote.
struct CabrilloWritten {
  bool ok = true;        // false when `out` failed
  int32_t qsos = 0;      // QSO: lines
  int32_t left_out = 0;  // QSOs left out
};

// Writes `scored` as a Cabrillo 3.0 log to `out`: START-OF-LOG: 3.0, CONTEST: ZELK,
// CALLSIGN: (the own call), CATEGORY-MODE: CW, the CATEGORY- tags of `header`,
// CLAIMED-SCORE: (the final score rounded to a whole number, halves away from zero), the
// entrant's tags of `header` (CLUB: to EMAIL:), CREATED-BY: zelk-cabrillo and the toolkit's
// version, SOAPBOX: lines, one QSO: line per stored QSO in the order of the listing,
// duplicates too, and END-OF-LOG:. Only the tags that `header` gives are written, in the
// order of HeaderTags(). A QSO that the time offset carries out of the calendar has no date
// to write: it is left out, told to `reporter` with its line (from `lines`) and
// kOutOfCalendarReason, and counted. Lines end in "\n"; `out` decides how they end on its
// medium. The claimed score stays the final score, left-out QSOs included.
// REQUIRES: IsCabrilloCallField(settings.own_call); every value of `header` as
// SetHeaderValue leaves it.
CabrilloWritten WriteCabrilloLog(const RunSettings& settings, const CabrilloHeader& header,
                                 ScoredLog& scored, const QsoLineNumbers& lines,
                                 CabrilloReporter& reporter, TextOutput& out);

// The same without header tags, and each QSO left out only counted. Returns false when `out`
// failed.
bool WriteCabrilloLog(const RunSettings& settings, ScoredLog& scored, TextOutput& out);

}  // namespace zelk

#pragma once

#include <string>
#include <string_view>

#include "judge/submission.h"

namespace zelk {

// The first line of a ZELK.OUT file: its summary sheet's title.
inline constexpr std::string_view kSummarySheetTitle =
    "Vodariv Edo \"Memorial of Orvo Tallmark\" (\"ZELK\")";
// Why a ZELK.OUT file without its station's call is not judged.
inline constexpr char kNoZelkCall[] = "no call (WriteUrCallHere)";

// Reads a ZELK.OUT file as zelk writes it (CR LF or LF line ends): the station from the
// summary sheet's "Call:" and "Default Exchange: QSOnr 47n  19o" (n/s, o/w), the claimed
// score from "Final Score", and a QSO from every line of the listing: date dd-mm-yy (20yy),
// time hh:mm, the frequency column mapped to its contest band as zelk's scoring columns do,
// call, serials sent and received, position received (kept as read, also beyond 90 or 180
// degrees), points and remark. A listing line that is no QSO (on no contest band, a bad
// date, a field missing or out of range) becomes a note with its line. A file that ends
// before its closing dashed line and "ZELK log maker" line is `cut`, and judged on what was
// read; its last line, when the file ends in it short of its remark column, is dropped with a
// note. A listing without lines is a log of 0 QSOs, with a note. Not ok: no call, or
// WriteUrCallHere (kNoZelkCall); no own position. `text` is the whole file, starting with the
// summary sheet's title (see ReadSubmission); any bytes are taken, in linear time.
SubmissionRead ReadZelkOut(const std::string& file, std::string_view text);

}  // namespace zelk

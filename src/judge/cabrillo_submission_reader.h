#pragma once

#include <string>
#include <string_view>

#include "judge/submission.h"

namespace zelk {

// Why a Cabrillo log that names its station nowhere is not judged.
inline constexpr char kNoCabrilloCall[] = "no call";

// Reads a Cabrillo 2.0 or 3.0 log (`format` says which) for the judge. Tags in any case:
// CALLSIGN:, CLAIMED-SCORE:, CATEGORY-OPERATOR: (3.0) or CATEGORY: (2.0; each version takes
// the other's tag when its own is missing), upper-cased with its blanks made single; QSO:
// lines with their fields apart by blanks or tabs, in any columns:
//   freq mode date time own-call [rst] sent-serial sent-position
//        call [rst] received-serial received-position [transmitter]
// The frequency is in kHz from 1000 on, else in MHz; date yyyy-mm-dd, time hhmm (or hh:mm);
// positions 47N19E (N/S, E/W; O for east too). X-QSO: lines and other tags are passed over,
// and so is everything after END-OF-LOG:, with a note when it is not blank. A QSO: line on no
// contest band, or that does not read (a field missing or too many, a bad date or number), is
// a note with its line, not a QSO. The station's position is the most frequent sent position
// of its QSO lines (the earliest line on a tie), with a note when they differ; CALLSIGN: wins
// over the own call of the QSO lines, with a note for each other own call; without it (or
// with WriteUrCallHere), the most frequent own call stands, with a note. No call anywhere:
// not ok, kNoCabrilloCall. No QSO: lines: a log of 0 QSOs, with a note. `text` is the whole
// file; any bytes are taken, in linear time.
SubmissionRead ReadCabrilloSubmission(const std::string& file, std::string_view text,
                                      SubmissionFormat format);

}  // namespace zelk

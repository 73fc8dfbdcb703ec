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

// The log checking report of one log as its sentences, for the text report and the station
// page alike; each text is as a terminal may show it (ShownText): a page escapes it again.
struct LogCheck {
  struct Fact {
    std::string label;  // "Status", "Score"'s "claimed"
    std::string value;
  };
  // A QSO of the log that is not ok, or that a ruling touched.
  struct QsoEntry {
    size_t qso = 0;        // its index in the log's QSOs
    std::string evidence;  // the evidence in words, empty for an ok QSO that a ruling accepted
    std::string ruling;    // the ruling that applies, in words, or empty
  };
  // A QSO of another log that copied this station's call or exchange wrong.
  struct CopiedEntry {
    std::string place;  // this log's QSO ("line 46, 2026-03-14 19:15, 15 m") or why none
    std::string what;   // "SP9CA logged you as D83OF"
    std::string where;  // "its line 13 at 2026-03-14 19:15"
  };
  std::string title;                      // "Log checking report of DK3OF"
  Position position;                      // the station's own, as judged (a ruling's or declared)
  std::vector<Fact> facts;                // file, category, status, position, flag, clock offset
  std::vector<std::string> notes;         // on the file, by line ("line 12: ..."), a cut file
  std::vector<Fact> score;                // the arithmetic from the claimed to the checked score
  std::string classes;                    // "QSOs by class (25 QSOs)"
  std::vector<QsoEntry> not_ok;           // in the order of the log's lines
  std::vector<CopiedEntry> copied_wrong;  // in the order of this log's lines
};

// The headings of the report's parts.
inline constexpr char kLcrNotesHeading[] =
    "Notes on the file (a line that is no QSO is not judged)";
inline constexpr char kLcrScoreHeading[] = "Score";
inline constexpr char kLcrNotOkHeading[] = "QSOs that are not ok (times as this log has them)";
inline constexpr char kLcrCopiedWrongHeading[] =
    "QSOs in which others copied your call or exchange wrong";

// What the log checking report of the log `log` of `season` says (see WriteLogCheckingReport).
LogCheck DescribeLogCheck(const JudgedSeason& season, const SeasonIndex& index, size_t log,
                          const JudgeRules& rules, const Rulings& rulings);

// A QSO's band as the reports write it: "80 m".
std::string BandText(int16_t band);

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

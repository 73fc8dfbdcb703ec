#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judge/file_outcome.h"
#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "platform/text_output.h"

namespace zelk {

// The header row of logs.csv.
inline constexpr std::string_view kLogsHeader = "file,format,call,qsos,notes,status,reason";

// What logs.csv says of one input file beside what was read from it: its status ("judged",
// "checklog", "excluded", "set aside", "unreadable"), the reason (why it is no log or is not
// ranked; for a judged log cut short, that it was judged on what was read), and for a judged
// log the number of notes that its log checking report lists. The status of a judged file is
// that of the log of the season read from it.
struct ListedFile {
  const FileOutcome* file = nullptr;
  std::string status;
  std::string reason;
  std::optional<size_t> notes;
};
// Every one of `files`, in the byte order of the paths.
std::vector<ListedFile> ListFiles(const std::vector<FileOutcome>& files, const JudgedSeason& season,
                                  const Rulings& rulings);

// Writes logs.csv: the header row, then one row per input file in the byte order of the
// paths: its format, call and QSOs as read; for a judged log the number of notes that its log
// checking report lists (empty for any other file); its status (judged, checklog, excluded,
// set aside, unreadable) and the reason: why it is no log or is not ranked, and for a judged
// log cut short that it was judged on what was read. The status of a judged file is that of
// the log of `season` read from it. Returns false when `out` failed.
bool WriteLogsListing(const std::vector<FileOutcome>& files, const JudgedSeason& season,
                      const Rulings& rulings, TextOutput& out);

}  // namespace zelk

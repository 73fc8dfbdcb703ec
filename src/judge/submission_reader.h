#pragma once

#include <string>
#include <string_view>

#include "judge/input_files.h"
#include "judge/submission.h"

namespace zelk {

// Why a file that is neither kind of submission is not read.
inline constexpr char kNotASubmission[] = "not a ZELK.OUT file or a Cabrillo log";

// Reads one entrant's submission from `text`, the whole file named `file`, after telling by
// its content what it is: a ZELK.OUT file by its summary sheet's title on its first line
// (ReadZelkOut), a Cabrillo log by START-OF-LOG: on its first line with version 2.0 or 3.0
// (ReadCabrilloSubmission). A UTF-8 byte order mark and blank lines before that first line
// are passed over; lines end with a line feed, CR bytes before it dropped, and a Ctrl-Z ends
// the text as in MS-DOS. Anything else is not ok with the reason kNotASubmission; a Cabrillo log of
// another version is not ok with a reason that names it. Takes any bytes and reads them once,
// in time linear in their length; `submission.modified` is left at 0.
SubmissionRead ReadSubmission(const std::string& file, std::string_view text);

// Reads the whole file of `input` and then its submission as ReadSubmission does, the file
// named by its path and its modification time kept. A file that cannot be read (input.reason
// already says why, or the reading fails) is not ok with that reason. The text is held only
// while it is read. Free of shared state: files may be read on several threads at once.
SubmissionRead ReadSubmissionFile(const InputFile& input);

}  // namespace zelk

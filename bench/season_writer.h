#pragma once

#include <string>

#include "season_plan.h"

namespace zelk::bench {

// The name of the file that `station`'s log is written to: its call with `/` as `-`, then
// `.OUT` for a ZELK.OUT file or `.CBR` for a Cabrillo log.
std::string LogFileName(const Station& station);

// Writes the log of every station of `season` that sends one into `folder` (which must exist)
// through the toolkit's own programs, run in this process in the folder `work`, which is made
// for them (it must not exist) and is left empty: the
// station's QSOs become a zelk log of layout 1 or 4, which zelk turns into a ZELK.OUT file or
// zelk-cabrillo into a Cabrillo 3.0 log (CATEGORY-OPERATOR: CHECKLOG for a checklog), with
// the station's call and position and, for a station that logged in local time, /t:-3600.
// Each side gets the line of its QSO in the written file.
// Returns false, and says why in `error`, when a run fails or a written file does not list
// the QSOs as they were given.
bool WriteSeasonLogs(Season& season, const std::string& folder, const std::string& work,
                     std::string* error);

}  // namespace zelk::bench

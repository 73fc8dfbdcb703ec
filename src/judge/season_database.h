#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judge/file_outcome.h"
#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "platform/hidden_file.h"

namespace zelk {

// True when this build writes season databases: SQLite was found when it was built (the
// Windows build has none).
bool SeasonDatabaseBuiltIn();

// The judged season as a new SQLite database, with the tables logs (every input file, as
// logs.csv lists it), qsos (every judged QSO, as verdicts.jsonl gives it), rulings (each
// ruling of the rulings file) and results (every judged log, as results.csv gives it); the
// schema is in docs/database.md. It is built under a hidden name in the folder of its future
// name and named only when it is whole, never replacing an entry. Whatever ends a
// SeasonDatabase that was not published (a failure, Discard, the destructor) removes it.
class SeasonDatabase {
 public:
  SeasonDatabase() = default;
  SeasonDatabase(const SeasonDatabase&) = delete;
  SeasonDatabase& operator=(const SeasonDatabase&) = delete;

  // Makes the empty hidden file that Publish() names `path` (a path for the system, as
  // ResolveDosFolder gives it). False, making nothing, when no file could take that name, the
  // folder is missing or refuses a new file, or the build has no SQLite.
  bool Create(const std::string& path);
  bool is_open() const { return file_.is_open(); }
  // Writes every table of the judged `season`, of the input `files` and of `rulings` into the
  // hidden file, in one transaction, and closes it; the QSOs are made ready on up to `jobs`
  // threads. False at the first failure (a full disk); the caller discards. Throws
  // std::bad_alloc when memory runs out. REQUIRES: Create() succeeded, and Write() was not
  // called yet.
  bool Write(const JudgedSeason& season, const std::vector<FileOutcome>& files,
             const Rulings& rulings, int32_t jobs);
  // Gives the written database its name. On kExists or kFailed it is removed; the object is
  // closed in every case. REQUIRES: Write() succeeded.
  PublishResult Publish();
  // Removes the hidden database, unless it was published.
  void Discard();

 private:
  HiddenFile file_;
  bool written_ = false;
};

}  // namespace zelk

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "judge/qso_class.h"
#include "season_plan.h"

namespace zelk::bench {

// The folder of the logs in a season's folder, the name of the truth file beside it, its
// header, and how an ambiguous QSO's class is written: the prefix, then the class the
// generator meant ("ambiguous:busted-call").
inline constexpr char kLogsFolder[] = "logs";
inline constexpr char kTruthFile[] = "truth.csv";
inline constexpr char kTruthHeader[] = "log,line,class";
inline constexpr char kAmbiguousPrefix[] = "ambiguous:";

// The matching window that the truth is classed for (the judge's default).
inline constexpr int32_t kSeasonWindow = 5;

// What a generated season holds.
struct SeasonSummary {
  int32_t stations = 0;
  int32_t logs = 0;  // logs sent: ZELK.OUT files and Cabrillo logs
  int32_t cabrillo_logs = 0;
  int32_t checklogs = 0;
  int32_t clock_offsets = 0;                      // logs whose clock is off by 3 minutes or more
  int64_t qsos = 0;                               // QSOs in the logs
  std::array<int64_t, kQsoClassCount> classes{};  // by QsoClass, the ambiguous ones left out
  int64_t ambiguous = 0;
};

// Generates the season of `options` into `folder` (created when missing; it must hold no
// file yet): in its folder kLogsFolder a log file for every station that sends one (see
// WriteSeasonLogs), and the truth file, one row per QSO of every log, "CALL,LINE,CLASS", by
// call (byte order) and line.
// Fills `summary`. The same options give the same files on every machine. Returns false, and
// says why in `error`, when the folder cannot be used or a log cannot be written.
bool GenerateSeason(const std::string& folder, const SeasonOptions& options, SeasonSummary* summary,
                    std::string* error);

}  // namespace zelk::bench

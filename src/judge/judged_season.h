#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "judge/qso_class.h"
#include "judge/submission.h"

namespace zelk {

// Where a QSO stands: log `log` (an index into JudgedSeason::logs), its QSO `qso` (an index
// into that log's submission.qsos).
struct QsoRef {
  int32_t log = -1;
  int32_t qso = -1;
  bool valid() const { return log >= 0; }
};

// What the judge decided for one QSO.
struct QsoVerdict {
  QsoClass value = QsoClass::kUnverified;
  double credit = 0;             // 50 plus the point value when the class earns credit, else 0
  double penalty = 0;            // the penalty's points, 0 when none
  int64_t corrected_minute = 0;  // the logged minute less the log's clock offset
  QsoRef partner;                // the other station's QSO it was matched with, if any
  std::string right_call;        // busted-call: the call that was worked
  // busted-exchange: what should have been received; unset when it was received right.
  std::optional<int32_t> right_serial;
  std::optional<Position> right_position;
  Position judged_position;  // the partner's position as judged, which the credit uses
  // A committee ruling that applies: "accept", or "reject" with its reason.
  std::string ruling;
  std::string ruling_reason;
};

// The status of a log among the logs judged.
enum class LogStatus : uint8_t { kRanked, kChecklog, kExcluded };

// What the judge decided for one judged log.
struct LogVerdict {
  Submission submission;
  LogStatus status = LogStatus::kRanked;
  int32_t clock_offset = 0;  // minutes; positive for a clock that runs fast
  bool offset_ruled = false;
  std::vector<QsoVerdict> qsos;  // one per submission.qsos, in the same order
  std::array<int32_t, kQsoClassCount> class_counts{};
  double penalty = 0;
  double checked_score = 0;  // rounded once, half away from zero, to one decimal
  int32_t credited = 0;
  int32_t band_changes = 0;  // consecutive QSOs on different bands
  // The declared position disagrees with the majority of its partners' received positions:
  // flagged for the committee, not changed.
  std::optional<Position> position_flag;
  int32_t rank = 0;  // 0 for a log that is not ranked
};

// A station that sent no log, as the logs name it.
struct AbsentStation {
  std::string call;
  int32_t logs_naming = 0;           // how many judged logs name it
  std::optional<Position> position;  // the majority position, when there is one
};

// The whole judged contest, logs in the order of their calls.
struct JudgedSeason {
  std::vector<LogVerdict> logs;
  std::vector<AbsentStation> absent;  // by call
  bool judged_alone = false;          // no log names another judged log
};

}  // namespace zelk

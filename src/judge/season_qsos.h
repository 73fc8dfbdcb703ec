#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "judge/submission.h"

namespace zelk {

// What a QSO is on its own log alone, before any matching; kNone for a QSO that matching
// classes. Out of period wins over dupe, dupe over self.
enum class AloneClass : uint8_t { kNone, kOutOfPeriod, kDupe, kSelf };

// How matching tied a QSO to its `match`: paired on one band, logged with a busted call (its
// match is the QSO of the station really worked), the QSO whose station was logged with a
// busted call (its match is that busted QSO), or worked on another band.
enum class MatchLink : uint8_t { kNone, kPaired, kBustedCall, kCallBustedByPartner, kWrongBand };

// The judged logs' calls, each with its log: the logs in the order of their calls.
class CallIndex {
 public:
  // REQUIRES: `logs` sorted by call and kept alive and unchanged while the index is used.
  explicit CallIndex(const std::vector<Submission>& logs);
  // The log of `call`, -1 when no judged log has it (the first of several with one call).
  int32_t Find(std::string_view call) const {
    auto it = logs_.find(call);
    return it == logs_.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<std::string_view, int32_t> logs_;
};

// Every QSO of every judged log under one number (the logs in order, each log's QSOs in the
// order of its lines), with what the stages of the judging find out about it. A stage that
// runs on several threads writes only the QSOs of its own log or bucket.
struct SeasonQsos {
  const std::vector<Submission>* logs = nullptr;
  std::vector<int32_t> first;   // per log, its first QSO's number; one more at the end
  std::vector<int32_t> log_of;  // per QSO, its log
  std::vector<int32_t> named;   // per QSO, the judged log whose call it logged, -1 for none
  std::vector<int64_t> minute;  // per QSO, the minute less its log's clock offset
  std::vector<AloneClass> alone;
  std::vector<int32_t> match;  // per QSO, the QSO that matching tied it to, -1 for none
  std::vector<MatchLink> link;

  size_t size() const { return log_of.size(); }
  const LoggedQso& qso(int32_t number) const {
    const int32_t log = log_of[number];
    return (*logs)[log].qsos[number - first[log]];
  }
  const std::string& call_of_log(int32_t log) const { return (*logs)[log].call; }
  // True when matching has not tied the QSO to another yet (a self QSO is never tied).
  bool free(int32_t number) const { return match[number] < 0; }
  void Tie(int32_t a, MatchLink a_link, int32_t b, MatchLink b_link) {
    match[a] = b;
    link[a] = a_link;
    match[b] = a;
    link[b] = b_link;
  }
};

// Numbers every QSO of `logs` (sorted by call), finds the judged log each one names and sets
// each minute as logged, nothing matched yet.
SeasonQsos NumberSeasonQsos(const std::vector<Submission>& logs, const CallIndex& calls,
                            int32_t jobs);

}  // namespace zelk

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "judge/judged_season.h"
#include "judge/rulings.h"

namespace zelk {

// What the reports look up in a judged season, gathered in one pass over its QSOs.
struct SeasonIndex {
  std::unordered_map<std::string_view, int32_t> log_of_call;  // judged log's call -> its index
  // For each log, the QSOs of other logs that copied its call (busted-call) or its exchange
  // (busted-exchange) wrong, in the order of those logs and their lines.
  std::vector<std::vector<QsoRef>> copied_wrong;
  // For each log, how many QSOs of other logs name its call, and how many of those are nil.
  std::vector<int64_t> named_by_others;
  std::vector<int64_t> nil_by_others;
  // The line of each QSO ruling: (call, minute as logged, called) -> line.
  std::map<std::tuple<std::string_view, int64_t, std::string_view>, int32_t> qso_ruling_lines;
  int32_t ranked = 0;  // how many logs are ranked

  // The log of `call`, or -1.
  int32_t LogOf(std::string_view call) const {
    auto found = log_of_call.find(call);
    return found == log_of_call.end() ? -1 : found->second;
  }
  // The station without a log of `call`, or null.
  static const AbsentStation* Absent(const JudgedSeason& season, std::string_view call);
};

// Builds the index of `season` (which it must outlive) on `jobs` threads; the result does not
// depend on them.
SeasonIndex IndexSeason(const JudgedSeason& season, const Rulings& rulings, int32_t jobs);

// The QSO that `ref` names in `season`, or null when it names none.
const LoggedQso* QsoAt(const JudgedSeason& season, QsoRef ref);

}  // namespace zelk

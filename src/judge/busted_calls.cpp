#include "judge/busted_calls.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "judge/group_items.h"
#include "judge/parallel_work.h"

namespace zelk {

namespace {

// True when `longer` is `shorter` with one character added.
bool OneAdded(std::string_view longer, std::string_view shorter) {
  size_t i = 0;
  while (i < shorter.size() && longer[i] == shorter[i]) ++i;
  return longer.substr(i + 1) == shorter.substr(i);
}

// True when `longer` is `shorter` with a `/` part added at its start or its end.
bool EndPartAdded(std::string_view longer, std::string_view shorter) {
  if (longer.size() <= shorter.size()) return false;
  const size_t rest = longer.size() - shorter.size() - 1;
  if (longer.starts_with(shorter) && longer[shorter.size()] == '/') {
    return longer.substr(shorter.size() + 1).find('/') == std::string_view::npos;
  }
  return longer.ends_with(shorter) && longer[rest] == '/' &&
         longer.substr(0, rest).find('/') == std::string_view::npos;
}

// The free QSOs that name each judged log, by band and time.
struct FreeQsosNaming {
  struct Entry {
    int16_t band;
    int64_t minute;
    int32_t number;
    auto key() const { return std::tie(band, minute, number); }
  };
  std::vector<int32_t> first;  // per log named; one more at the end
  std::vector<Entry> entries;
};

FreeQsosNaming IndexFreeQsos(const SeasonQsos& season, int32_t jobs) {
  const size_t logs = season.first.size() - 1;
  GroupedItems free = GroupItems(
      season.size(), logs,
      [&](size_t q) {
        const bool takes_part = season.free(static_cast<int32_t>(q)) && season.named[q] >= 0 &&
                                season.named[q] != season.log_of[q];
        return takes_part ? season.named[q] : -1;
      },
      jobs);
  FreeQsosNaming index;
  index.first = std::move(free.first);
  index.entries.resize(free.items.size());
  ForEachItem(logs, jobs, [&](size_t log) {
    const auto begin = index.entries.begin() + index.first[log];
    const auto end = index.entries.begin() + index.first[log + 1];
    for (auto it = begin; it != end; ++it) {
      const int32_t q = free.items[it - index.entries.begin()];
      *it = {season.qso(q).band, season.minute[q], q};
    }
    std::sort(begin, end, [](const auto& a, const auto& b) { return a.key() < b.key(); });
  });
  return index;
}

struct BustCandidate {
  bool late;
  int64_t distance;
  bool one_serial;  // only one of the two serials agrees
  int32_t right_log;
  int32_t busted;  // q
  int32_t worked;  // r
  auto key() const { return std::tie(late, distance, one_serial, right_log, busted, worked); }
};

// The candidates of log `log`'s free QSOs.
void FindCandidates(const FreeQsosNaming& naming, const SeasonQsos& season, int32_t window,
                    int32_t log, std::vector<BustCandidate>& found) {
  const auto begin = naming.entries.begin() + naming.first[log];
  const auto end = naming.entries.begin() + naming.first[log + 1];
  if (begin == end) return;
  for (int32_t q = season.first[log]; q < season.first[log + 1]; ++q) {
    if (!season.free(q) || season.alone[q] == AloneClass::kSelf) continue;
    const LoggedQso& busted = season.qso(q);
    if (busted.call == season.call_of_log(log)) continue;
    const FreeQsosNaming::Entry from{busted.band, season.minute[q] - window, INT32_MIN};
    auto it = std::lower_bound(begin, end, from,
                               [](const auto& a, const auto& b) { return a.key() < b.key(); });
    for (; it != end && it->band == busted.band && it->minute <= season.minute[q] + window; ++it) {
      const int32_t r = it->number;
      const int32_t right = season.log_of[r];
      if (!OneEditApart(busted.call, season.call_of_log(right))) continue;
      const LoggedQso& worked = season.qso(r);
      const bool sent_agrees = worked.sent_serial == busted.received_serial;
      const bool received_agrees = worked.received_serial == busted.sent_serial;
      if (!sent_agrees && !received_agrees) continue;
      const bool late =
          season.alone[q] != AloneClass::kNone || season.alone[r] != AloneClass::kNone;
      found.push_back({late, std::abs(season.minute[q] - season.minute[r]),
                       !(sent_agrees && received_agrees), right, q, r});
    }
  }
}

}  // namespace

bool OneEditApart(std::string_view a, std::string_view b) {
  if (a == b) return false;
  if (a.size() == b.size()) {
    size_t i = 0;
    while (a[i] == b[i]) ++i;
    if (a.substr(i + 1) == b.substr(i + 1)) return true;  // one changed
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);  // neighbours swapped
  }
  if (a.size() == b.size() + 1 && OneAdded(a, b)) return true;
  if (b.size() == a.size() + 1 && OneAdded(b, a)) return true;
  return EndPartAdded(a, b) || EndPartAdded(b, a);
}

void FindBustedCalls(SeasonQsos& season, int32_t window, int32_t jobs) {
  const FreeQsosNaming naming = IndexFreeQsos(season, jobs);
  const size_t logs = season.first.size() - 1;
  std::vector<std::vector<BustCandidate>> per_log(logs);
  ForEachItem(logs, jobs, [&](size_t log) {
    FindCandidates(naming, season, window, static_cast<int32_t>(log), per_log[log]);
  });
  std::vector<BustCandidate> candidates;
  for (const auto& some : per_log) candidates.insert(candidates.end(), some.begin(), some.end());
  std::sort(candidates.begin(), candidates.end(),
            [](const BustCandidate& a, const BustCandidate& b) { return a.key() < b.key(); });
  for (const BustCandidate& c : candidates) {
    if (!season.free(c.busted) || !season.free(c.worked)) continue;
    season.Tie(c.busted, MatchLink::kBustedCall, c.worked, MatchLink::kCallBustedByPartner);
  }
}

}  // namespace zelk

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "season_random.h"

namespace zelk::bench {

// True when `a` and `b` are one edit apart as the committee counts a busted call: one
// character changed, added or dropped, two neighbours swapped, or a `/` part added or dropped
// at either end (K1ABC, K1ABC/P, DL/K1ABC). A call is not one edit away from itself.
bool CallsOneEditApart(std::string_view a, std::string_view b);

// How an operator busts a call.
enum class CallEdit : uint8_t { kChange, kDrop, kAdd, kSwap, kPortable };

// `call` busted by `edit` at a random place: one character changed to another letter or
// digit, one dropped (never a `/` or the only digit), one added, two different neighbours
// swapped, or `/P` added or dropped. Returns `call` itself when the edit cannot be made (a
// swap in a call of equal neighbours only). The result, when it differs, is one edit away.
std::string EditCall(const std::string& call, CallEdit edit, SeasonRandom& random);

// A busted form of `call` by an edit drawn as operators make them: mostly a changed
// character or swapped neighbours, fewer dropped or added ones, some `/P` added or dropped.
// Never `call` itself.
std::string BustCall(const std::string& call, SeasonRandom& random);

// Calls found by a call one edit away. Each call is filed under itself, under itself with one
// character dropped (every place) and under itself with its first or last `/` part dropped;
// two calls one edit apart share one of those keys, so a look-up takes a few hash look-ups.
class NearCalls {
 public:
  // Files `call` under the next id (0 for the first call filed, then 1, ...), which it returns.
  int32_t Add(const std::string& call);

  // Appends to `found` the ids of every call filed that is one edit away from `call`, each
  // once, in increasing order.
  void Find(std::string_view call, std::vector<int32_t>& found) const;

  // True when some call filed shares a key with `call`: it may be one edit (or two) away, or
  // be `call` itself. Made-up calls are drawn until this is false.
  bool Touches(std::string_view call) const;

 private:
  std::vector<std::string> calls_;  // by id
  std::unordered_map<std::string, std::vector<int32_t>> keys_;
};

}  // namespace zelk::bench

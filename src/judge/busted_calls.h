#pragma once

#include <cstdint>
#include <string_view>

#include "judge/season_qsos.h"

namespace zelk {

// True when `a` and `b` are one edit apart: one character changed, added or dropped, two
// neighbours swapped, or a `/` part added or dropped at either end (K1ABC, K1ABC/P, DL/K1ABC).
// A call is not one edit away from itself.
bool OneEditApart(std::string_view a, std::string_view b);

// Finds the busted calls among the QSOs still free: QSO q of log A logged a call X, and a
// judged log S whose call is one edit away from X has a free QSO r with A's call on q's band,
// at most `window` minutes from q, where a serial agrees (r's sent is q's received, or r's
// received is q's sent). The candidates r of q are looked up among the free QSOs that name A,
// by band and time, so the cost does not grow with the number of calls near X. QSOs that are
// neither dupes nor out of period are tied first, then the others; within each round the
// nearest pair first, then the one where both serials agree, then the call S that sorts first,
// then q's and r's numbers. Ties q (MatchLink::kBustedCall) and r (kCallBustedByPartner) one
// to one. A self QSO takes no part.
void FindBustedCalls(SeasonQsos& season, int32_t window, int32_t jobs);

}  // namespace zelk

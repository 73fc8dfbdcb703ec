#pragma once

#include <string>

namespace zelk::testing {

// A log of layout 1 with `lines` valid QSOs: line i (from 0) is with X<i>AA on the band i % 6
// (160 m first), so every QSO but the first changes band; the sent serial of layout 1 is the
// QSO's running number.
std::string GeneratedLog(int lines);

}  // namespace zelk::testing

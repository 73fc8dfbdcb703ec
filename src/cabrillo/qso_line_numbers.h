#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/qso_table.h"

namespace zelk {

// The log line that each stored QSO came from, by the QSO's Nr, as a LogReporter learns it
// from QsoStored.
class QsoLineNumbers {
 public:
  // Notes that `qso` was stored from line `line_number`; an Nr that no stored QSO can have
  // (below 1, above the QSO counter's range, or not whole) is passed over.
  void Add(int32_t line_number, const QsoRecord& qso) {
    if (!IsStoredNr(qso.Nr)) return;
    const auto nr = static_cast<size_t>(qso.Nr);
    if (line_of_nr_.size() <= nr) line_of_nr_.resize(nr + 1, 0);
    line_of_nr_[nr] = line_number;
  }

  // The line that `qso` was stored from; 0 when none was noted.
  int32_t LineOf(const QsoRecord& qso) const {
    if (!IsStoredNr(qso.Nr)) return 0;
    const auto nr = static_cast<size_t>(qso.Nr);
    return nr < line_of_nr_.size() ? line_of_nr_[nr] : 0;
  }

 private:
  static bool IsStoredNr(double nr) {
    return nr >= 1 && nr <= INT32_MAX && nr == static_cast<double>(static_cast<int64_t>(nr));
  }

  std::vector<int32_t> line_of_nr_;  // by Nr; 0 where none was noted
};

}  // namespace zelk

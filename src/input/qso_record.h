#pragma once

#include <string>

namespace zelk {

// The values of one QSO, one per field of the `database` table, in field order.
struct QsoRecord {
  double Nr = 0;     // running number of the stored QSO
  double Time = 0;   // time value, seconds
  double Freq = 0;   // MHz
  std::string Call;  // partner's call; the table keeps 20 characters
  double my1 = 0;    // sent serial number
  double ur1 = 0;    // received serial number
  double ur2 = 0;    // received latitude, north positive
  double ur3 = 0;    // received longitude, east positive
  double point = 0;
  double remark = 0;  // 0 valid, 1 duplicate, 2 invalid coordinates
};

}  // namespace zelk

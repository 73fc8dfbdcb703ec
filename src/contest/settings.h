#pragma once

#include <cstdint>
#include <string>

namespace zelk {

// The run settings: from the command line, else the configuration file, else these defaults.
// From the moment the log is read on they do not change.
struct RunSettings {
  std::string input_file = "ZELK.IN";
  std::string output_file = "ZELK.OUT";
  std::string own_call = "WriteUrCallHere";
  std::string special_alias = "--** * *-** -*-";  // a call that stands for ZELK
  int16_t log_type = 1;
  double own_latitude = 43;
  double own_longitude = 23;
  double time_offset = 0;  // seconds added to every QSO's time
};

}  // namespace zelk

#pragma once

#include <string>

#include "contest/settings.h"
#include "settings/setting_table.h"

namespace zelk::testing {

// The settings that differ from their defaults, by configuration key in the order of the
// setting table, e.g. "CALL=N0CALL LOGTYPE=2 QTH=55/37".
inline std::string ChangedSettings(const RunSettings& settings) {
  const RunSettings defaults;
  std::string changes;
  for (const Setting& setting : kSettings) {
    std::string value = setting.show(settings);
    if (value == setting.show(defaults)) continue;
    if (!changes.empty()) changes += ' ';
    changes += std::string(setting.key) + "=" + value;
  }
  return changes;
}

// The letters of the marks that are set, in the order of the setting table (C I L O Q R T).
inline std::string SetMarks(const CommandLineMarks& marks) {
  std::string letters;
  for (size_t row = 0; row < kSettingCount; ++row) {
    if (marks.test(row)) letters += kSettings[row].letter;
  }
  return letters;
}

}  // namespace zelk::testing

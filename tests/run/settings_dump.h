#pragma once

#include <cstdio>
#include <string>

#include "contest/settings.h"

namespace zelk::testing {

// The settings that differ from their defaults, e.g. "log_type=2 own_call=N0CALL".
inline std::string ChangedSettings(const RunSettings& settings) {
  const RunSettings defaults;
  std::string changes;
  auto add = [&changes](const std::string& item) {
    if (!changes.empty()) changes += ' ';
    changes += item;
  };
  if (settings.input_file != defaults.input_file) add("input_file=" + settings.input_file);
  if (settings.output_file != defaults.output_file) add("output_file=" + settings.output_file);
  if (settings.own_call != defaults.own_call) add("own_call=" + settings.own_call);
  if (settings.special_alias != defaults.special_alias) {
    add("special_alias=" + settings.special_alias);
  }
  if (settings.log_type != defaults.log_type) add("log_type=" + std::to_string(settings.log_type));
  if (settings.own_latitude != defaults.own_latitude ||
      settings.own_longitude != defaults.own_longitude) {
    char position[64];
    std::snprintf(position, sizeof position, "own_position=%g/%g", settings.own_latitude,
                  settings.own_longitude);
    add(position);
  }
  if (settings.time_offset != defaults.time_offset) {
    char offset[64];
    std::snprintf(offset, sizeof offset, "time_offset=%g", settings.time_offset);
    add(offset);
  }
  return changes;
}

// The letters of the marks that are set, in the order C I L O Q R T.
inline std::string SetMarks(const CommandLineMarks& marks) {
  std::string letters;
  if (marks.C) letters += 'C';
  if (marks.I) letters += 'I';
  if (marks.L) letters += 'L';
  if (marks.O) letters += 'O';
  if (marks.Q) letters += 'Q';
  if (marks.R) letters += 'R';
  if (marks.T) letters += 'T';
  return letters;
}

}  // namespace zelk::testing

#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

#include "contest/settings.h"
#include "input/coordinates.h"

namespace zelk {

// One of the settings that the command line and the configuration file can give.
struct Setting {
  char letter;           // the option letter, upper case: /C: is 'C'
  std::string_view key;  // the configuration-file key, upper case
  size_t words;          // how many words of a configuration line, joined, make the value
  // Sets the setting from a value text, as the reader has upper-cased it. A log type without a
  // number at its start that fits 16 bits, a time offset without a number at its start and a
  // position without two numbers and two words leave the setting as it was. Names and calls
  // are taken whole.
  void (*apply)(std::string_view value, RunSettings& settings, CoordinateParser& coordinates);
  // The setting's value as text: names and calls as they are, numbers with "%g", the position
  // as "latitude/longitude".
  std::string (*show)(const RunSettings& settings);
  std::string_view value_name;  // what the value is, for usage texts: "call", "file"
  std::string_view help;        // what the setting is, for usage texts
};

inline constexpr size_t kSettingCount = 7;
// The most words that a setting takes from a configuration line.
inline constexpr size_t kMostValueWords = 4;
// What the lookups return when no setting has that letter or key.
inline constexpr size_t kNoSetting = kSettingCount;

// Every setting once, in the order of the option letters: C I L O Q R T.
extern const std::array<Setting, kSettingCount> kSettings;

// The row in kSettings of option letter `letter` or of configuration key `key`, compared
// exactly (upper case); kNoSetting when there is none.
size_t FindSettingByLetter(char letter);
size_t FindSettingByKey(std::string_view key);

// One mark per row of kSettings, set when the command line gives that setting; a marked
// setting is not taken from the configuration file.
using CommandLineMarks = std::bitset<kSettingCount>;

}  // namespace zelk

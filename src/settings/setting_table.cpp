#include "settings/setting_table.h"

#include <cstdint>
#include <cstdio>

#include "input/layout_table.h"
#include "input/text_scanner.h"
#include "platform/constant_text.h"

namespace zelk {

namespace {

template <std::string RunSettings::*field>
void SetText(std::string_view value, RunSettings& settings, CoordinateParser&) {
  settings.*field = value;
}

template <std::string RunSettings::*field>
std::string ShowText(const RunSettings& settings) {
  return settings.*field;
}

void SetLogType(std::string_view value, RunSettings& settings, CoordinateParser&) {
  int64_t number;
  if (TextScanner(value).ReadInteger(&number) && FitsInt16(number)) {
    settings.log_type = static_cast<int16_t>(number);
  }
}

std::string ShowLogType(const RunSettings& settings) {
  return std::to_string(settings.log_type);
}

constexpr auto kLogTypeHelp =
    JoinTexts(TextOf("the layout of the log, "), kLogTypeRange, TextOf(" (1)"));

void SetTimeOffset(std::string_view value, RunSettings& settings, CoordinateParser&) {
  float seconds;
  if (TextScanner(value).ReadFloat(&seconds)) settings.time_offset = seconds;
}

std::string ShowTimeOffset(const RunSettings& settings) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", settings.time_offset);
  return text;
}

void SetOwnPosition(std::string_view value, RunSettings& settings, CoordinateParser& coordinates) {
  if (coordinates.Parse(value)) {
    settings.own_latitude = coordinates.latitude;
    settings.own_longitude = coordinates.longitude;
  }
}

std::string ShowOwnPosition(const RunSettings& settings) {
  char text[64];
  std::snprintf(text, sizeof text, "%g/%g", settings.own_latitude, settings.own_longitude);
  return text;
}

}  // namespace

constexpr std::array<Setting, kSettingCount> kSettings = {{
    {'C', "CALL", 1, SetText<&RunSettings::own_call>, ShowText<&RunSettings::own_call>, "call",
     "your call, printed on the sheet (WriteUrCallHere)"},
    {'I', "INPUT", 1, SetText<&RunSettings::input_file>, ShowText<&RunSettings::input_file>, "file",
     "the log file (ZELK.IN)"},
    {'L', "LOGTYPE", 1, SetLogType, ShowLogType, "n", kLogTypeHelp.view()},
    {'O', "OUTPUT", 1, SetText<&RunSettings::output_file>, ShowText<&RunSettings::output_file>,
     "file", "zelk's output file (ZELK.OUT)"},
    {'Q', "QTH", 4, SetOwnPosition, ShowOwnPosition, "position",
     "your position in whole degrees, such as 47N19E (43N23E)"},
    {'R', "ZELK", 1, SetText<&RunSettings::special_alias>, ShowText<&RunSettings::special_alias>,
     "call", "a call of the log that stands for the special station ZELK"},
    {'T', "TIME", 1, SetTimeOffset, ShowTimeOffset, "seconds",
     "a time offset added to every QSO, in seconds (0)"},
}};

// Each letter and each key once; every value within the words that a line is split into.
static_assert([] {
  for (size_t row = 0; row < kSettingCount; ++row) {
    const Setting& setting = kSettings[row];
    if (setting.words < 1 || setting.words > kMostValueWords) return false;
    for (size_t other = 0; other < row; ++other) {
      if (kSettings[other].letter == setting.letter || kSettings[other].key == setting.key) {
        return false;
      }
    }
  }
  return true;
}());

size_t FindSettingByLetter(char letter) {
  for (size_t row = 0; row < kSettingCount; ++row) {
    if (kSettings[row].letter == letter) return row;
  }
  return kNoSetting;
}

size_t FindSettingByKey(std::string_view key) {
  for (size_t row = 0; row < kSettingCount; ++row) {
    if (kSettings[row].key == key) return row;
  }
  return kNoSetting;
}

}  // namespace zelk

// What the checker says of the settings, for settings read from a command line and a
// RORERO.CFG by zelk's own readers.

#include "check/settings_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/config_file.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

// Each finding as "FILE:LINE code: message", FILE only for one about another file than the
// log, then the text under the caret in brackets.
class FindingDump : public FindingSink {
 public:
  void Add(const Finding& finding) override {
    if (!finding.file.empty())
      text += std::filesystem::path(finding.file).filename().string() + ":";
    text += std::to_string(finding.line) + " " + finding.code + ": " + finding.message;
    if (finding.caret_length != 0) {
      text += " [" + finding.quote.substr(finding.caret, finding.caret_length) + "]";
    }
    text += "\n";
  }
  std::string text;
};

std::string SettingFindings(const std::vector<std::string>& words, const char* config) {
  testing::TempFolder folder;
  if (config != nullptr) folder.Write("RORERO.CFG", config);
  const std::string config_file = folder.File("RORERO.CFG");
  std::vector<const char*> argv = {"zelk"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  RunSettings settings;
  CommandLineMarks marks;
  CoordinateParser coordinates;
  ReadCommandLine(static_cast<int>(argv.size()), argv.data(), settings, marks, coordinates);
  ReadConfigFile(config_file, marks, settings, coordinates);
  FindingDump dump;
  CheckSettings({words, config_file}, settings, dump);
  return dump.text;
}

TEST(SettingsCheckTest, SaysWhatLooksWrongInTheSettings) {
  static const struct Case {
    std::vector<std::string> words;
    const char* config;  // RORERO.CFG, or nullptr for none
    const char* findings;
  } kCases[] = {
      {{"/c:n0call", "/q:47N19E", "/l:4"}, nullptr, ""},
      {{"/c:n0call"}, "I QTH 47 N 19 E\nI LOGTYPE 4\n", ""},
      // Own positions that cannot be read, and the one that zelk uses then.
      {{"/c:n0call", "/q:banana"},
       nullptr,
       "0 bad-own-position: /q:banana: the own position cannot be read (it needs degrees and a "
       "letter for both latitude and longitude); zelk uses 43N23E\n"},
      {{"/c:n0call", "/q:47N19", "/q:33s70w"},
       nullptr,
       "0 bad-own-position: /q:47N19: the own position cannot be read (it needs degrees and a "
       "letter for both latitude and longitude); zelk uses 33S70W\n"},
      {{"/c:n0call"},
       "; my station\nI QTH 47 N 19\n",
       "RORERO.CFG:2 bad-own-position: the own position cannot be read (it needs degrees and a "
       "letter for both latitude and longitude); zelk uses 43N23E [47 N 19]\n"},
      // A QTH line that the command line overrides is not read.
      {{"/c:n0call", "/q:47N19E"}, "I QTH banana\n", ""},
      // Positions beyond 90 or 180 degrees, which zelk takes.
      {{"/c:n0call", "/q:95N19E"},
       nullptr,
       "0 own-position-range: /q:95N19E: latitude 95N is beyond 90 degrees; zelk takes it, and "
       "the final score grows by a tenth for a station beyond 66 degrees\n"},
      {{"/c:n0call", "/q:95s200w"},
       nullptr,
       "0 own-position-range: /q:95s200w: latitude 95S is beyond 90 degrees and longitude 200W "
       "is beyond 180 degrees; zelk takes it, and the final score grows by a tenth for a "
       "station beyond 66 degrees\n"},
      {{"/c:n0call"},
       "I QTH 43N 190W\n",
       "RORERO.CFG:1 own-position-range: longitude 190W is beyond 180 degrees; zelk takes it\n"},
      // No own call.
      {{},
       nullptr,
       "0 no-call: no own call: the sheet says WriteUrCallHere; give it with /c: or a line I CALL "
       "in RORERO.CFG\n"},
      {{},
       "I CALL\n",
       "0 no-call: no own call: the sheet says nothing; give it with /c: or a line I CALL in "
       "RORERO.CFG\n"},
      // Log types that are no layout, from the command line or the file; /l:x gives none.
      {{"/c:n0call", "/l:10"},
       nullptr,
       "0 log-type-range: /l:10: log type 10 is not one of the layouts 1 to 9; zelk skips every "
       "line\n"},
      {{"/c:n0call", "/L:X"}, "I LOGTYPE 0\n", ""},
      {{"/c:n0call"},
       "I LOGTYPE 0\n",
       "RORERO.CFG:1 log-type-range: log type 0 is not one of the layouts 1 to 9; zelk skips "
       "every line\n"},
      // Lines of no key, with the nearest key when one is near.
      {{"/c:n0call"},
       "I LOGTYP 4\ni qthh 47n19e\nI CALLSIGN N0CALL\nI FOO 1\nI \n",
       "RORERO.CFG:1 unknown-key: LOGTYP is no key; zelk ignores the line; did you mean LOGTYPE? "
       "[LOGTYP]\n"
       "RORERO.CFG:2 unknown-key: QTHH is no key; zelk ignores the line; did you mean QTH? "
       "[qthh]\n"
       "RORERO.CFG:3 unknown-key: CALLSIGN is no key; zelk ignores the line; did you mean CALL? "
       "[CALLSIGN]\n"
       "RORERO.CFG:4 unknown-key: FOO is no key; zelk ignores the line (the keys are CALL, "
       "INPUT, LOGTYPE, OUTPUT, QTH, ZELK, TIME, and zelk-cabrillo's header tags) [FOO]\n"
       "RORERO.CFG:5 unknown-key: the line names no key; zelk ignores it (the keys are CALL, "
       "INPUT, LOGTYPE, OUTPUT, QTH, ZELK, TIME, and zelk-cabrillo's header tags) [ ]\n"},
      // zelk-cabrillo's header lines are known keys; a slip of one is named, and so is a value
      // that zelk-cabrillo refuses.
      {{"/c:n0call"},
       "I CATEGORY-POWER LOW\nI NAME Ann Smith\nI CATEGORY-POWR LOW\nI CATEGORY-POWER LOWW\n",
       "RORERO.CFG:3 unknown-key: CATEGORY-POWR is no key; zelk ignores the line; did you mean "
       "CATEGORY-POWER? [CATEGORY-POWR]\n"
       "RORERO.CFG:4 header-value: CATEGORY-POWER: \"LOWW\" is not HIGH, LOW or QRP; "
       "zelk-cabrillo refuses it (zelk passes over the line)\n"},
      // The call that stands for none, however it is written.
      {{"/c:writeurcallhere"},
       nullptr,
       "0 no-call: no own call: the sheet says WriteUrCallHere; give it with /c: or a line I CALL "
       "in RORERO.CFG\n"},
      // Lines that are no configuration lines, and words that are no option.
      {{"/c:n0call", "/q:", "/qq:banana", "-q:banana"},
       "ILOGTYP 4\n I LOGTYP 4\nI\tLOGTYP 4\n",
       ""},
  };
  for (const Case& c : kCases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    EXPECT_EQ(SettingFindings(c.words, c.config), c.findings)
        << words << "\n"
        << (c.config != nullptr ? c.config : "no RORERO.CFG");
  }
}

}  // namespace
}  // namespace zelk

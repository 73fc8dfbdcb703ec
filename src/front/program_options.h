#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "front/exit_status.h"

namespace zelk {

// One option of a companion program: `-o FILE`, `--output=FILE`, `--quiet`. An option with a
// value name takes a value (`--output=FILE`, `--output FILE`, `-o FILE`, `-oFILE`); one
// without is a flag. `apply` gets the value ("" for a flag) and returns what is wrong with
// it, or "" when it was taken.
struct ProgramOption {
  char short_name = 0;         // 'o' for -o; 0 for none
  std::string_view long_name;  // "output" for --output; never empty
  std::string_view value_name;
  std::string help;
  std::function<std::string(std::string_view value)> apply;
};

// What a companion program is, for its command line and its usage text.
struct ProgramDefinition {
  std::string_view name;      // "zelk-check"
  std::string_view operands;  // "[LOG]...", shown after the options in the usage line
  std::string_view summary;   // what the program does, a paragraph of whole lines
  // Whether the program reads zelk's own settings: the words /C:call, /I:file, /L:n, /O:file,
  // /Q:position, /R:call, /T:seconds of a known letter, in either case, or such a letter
  // alone (/L), and RORERO.CFG.
  bool zelk_settings = false;
  size_t fewest_operands = 0;
  size_t most_operands = static_cast<size_t>(-1);
  std::vector<ProgramOption> options;  // -h, --help and --version come with every program
  std::string_view findings;           // what exit code 1 means for this program
  std::string notes;                   // more text for the end of the usage text; may be empty
};

// The words of a command line, sorted out.
struct ProgramArguments {
  bool help = false;
  bool version = false;
  std::vector<std::string> zelk_settings;  // the /X: words, as given, in their order
  std::vector<std::string> operands;       // the rest: file names
};

// Reads argv[1..argc-1] as `definition` says. A word that starts with "-" and is not "-" alone is
// an option until "--", after which every word is an operand; with zelk settings, a word of
// their form is one of them, any other word that starts with "/" (/home/op/contest.log) is an
// operand. On success returns "" and fills `arguments`, every option applied in its order;
// else returns the one line that names what is wrong ("unknown option --x", "option --window
// needs a value", the option's own complaint about its value, "more than one log given").
// With --help or --version the operands are not counted.
std::string ReadProgramArguments(const ProgramDefinition& definition, int argc,
                                 const char* const* argv, ProgramArguments& arguments);

// The usage text that --help prints: the usage line, the summary, every option with its help,
// zelk's settings (from the settings table) when the program reads them, and the exit codes.
std::string UsageText(const ProgramDefinition& definition);

// One entry of a list in a usage text, as the options are listed: the label indented by two,
// the help from a fixed column on, wrapped.
std::string UsageListEntry(std::string_view label, std::string_view help);

// The first line of --version: "zelk-check (ZELK log maker) 1.1.0", then the licence.
std::string VersionText(std::string_view program);

// True when `word` has the form of one of zelk's settings on a command line: "/X:..." or "/X"
// of a known option letter, in either case.
bool IsZelkSettingWord(std::string_view word);

}  // namespace zelk

#include "front/program_options.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/shown_text.h"
#include "platform/version.h"
#include "settings/setting_table.h"

namespace zelk {

namespace {

constexpr char kHelpHelp[] = "show this text and exit";
constexpr char kVersionHelp[] = "show the version and exit";
constexpr size_t kHelpColumn = 26;  // where the help of an option starts in the usage text
constexpr size_t kTextWidth = 79;

const ProgramOption* FindLong(const ProgramDefinition& definition, std::string_view name) {
  for (const ProgramOption& option : definition.options) {
    if (option.long_name == name) return &option;
  }
  return nullptr;
}

const ProgramOption* FindShort(const ProgramDefinition& definition, char name) {
  for (const ProgramOption& option : definition.options) {
    if (option.short_name != 0 && option.short_name == name) return &option;
  }
  return nullptr;
}

// "-o, --output=FILE" as the usage text shows an option.
std::string OptionLabel(char short_name, std::string_view long_name, std::string_view value) {
  std::string label = short_name != 0 ? std::string{'-', short_name, ',', ' '} : "    ";
  label += "--";
  label += long_name;
  if (!value.empty()) {
    label += '=';
    label += value;
  }
  return label;
}

// One entry of a list in the usage text: the label, then the help from kHelpColumn on (on a
// line of its own when the label is wider), its words wrapped before kTextWidth.
void AddListLine(std::string& text, std::string_view label, std::string_view help) {
  std::string line = "  ";
  line += label;
  if (line.size() + 2 > kHelpColumn) {
    text += line + '\n';
    line.clear();
  }
  line.resize(kHelpColumn, ' ');
  bool first = true;
  while (!help.empty()) {
    const size_t end = help.find(' ');
    const std::string_view word = help.substr(0, end);
    if (!first && line.size() + 1 + word.size() > kTextWidth) {
      text += line + '\n';
      line.assign(kHelpColumn, ' ');
      first = true;
    }
    if (!first) line += ' ';
    line += word;
    first = false;
    help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
  }
  text += line;
  text += '\n';
}

// Applies `option` with `value`; the option's complaint, if any, names it.
std::string Apply(const ProgramOption& option, std::string_view value) {
  std::string problem = option.apply ? option.apply(value) : std::string();
  if (problem.empty()) return problem;
  return "option --" + std::string(option.long_name) + ": " + problem;
}

}  // namespace

std::string UsageListEntry(std::string_view label, std::string_view help) {
  std::string text;
  AddListLine(text, label, help);
  return text;
}

bool IsZelkSettingWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '/') return false;
  if (word.size() > 2 && word[2] != ':') return false;
  return FindSettingByLetter(AsciiUpper(word[1])) != kNoSetting;
}

std::string ReadProgramArguments(const ProgramDefinition& definition, int argc,
                                 const char* const* argv, ProgramArguments& arguments) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (options_end || word.size() < 2 || word[0] != '-') {
      if (!options_end && definition.zelk_settings && IsZelkSettingWord(word)) {
        arguments.zelk_settings.emplace_back(word);
      } else {
        arguments.operands.emplace_back(word);
      }
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    const ProgramOption* option = nullptr;
    std::string_view value;
    bool value_given = false;
    if (word[1] == '-') {
      std::string_view name = word.substr(2);
      const size_t equals = name.find('=');
      if (equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        value_given = true;
      }
      if (!value_given && name == "help") {
        arguments.help = true;
        continue;
      }
      if (!value_given && name == "version") {
        arguments.version = true;
        continue;
      }
      option = FindLong(definition, name);
      if (option == nullptr) return "unknown option " + ShownText(word);
      if (option->value_name.empty() && value_given) {
        return "option --" + std::string(name) + " takes no value";
      }
    } else {
      if (word == "-h") {
        arguments.help = true;
        continue;
      }
      option = FindShort(definition, word[1]);
      if (option == nullptr || (option->value_name.empty() && word.size() > 2)) {
        return "unknown option " + ShownText(word);
      }
      if (word.size() > 2) {
        value = word.substr(2);
        value_given = true;
      }
    }
    if (!option->value_name.empty() && !value_given) {
      if (i + 1 >= argc) return "option --" + std::string(option->long_name) + " needs a value";
      value = argv[++i];
    }
    if (!option->value_name.empty() && value.empty()) {
      return "option --" + std::string(option->long_name) + " needs a value";
    }
    std::string problem = Apply(*option, value);
    if (!problem.empty()) return problem;
  }
  if (arguments.help || arguments.version) return "";
  if (arguments.operands.size() < definition.fewest_operands) {
    return arguments.operands.empty() ? "no file given" : "too few files given";
  }
  if (arguments.operands.size() > definition.most_operands) {
    return definition.most_operands == 1
               ? "more than one file given: " + ShownText(arguments.operands[0]) + " and " +
                     ShownText(arguments.operands[1])
               : "too many files given";
  }
  return "";
}

std::string UsageText(const ProgramDefinition& definition) {
  std::string text = "Usage: ";
  text += definition.name;
  text += " [OPTION]...";
  if (definition.zelk_settings) text += " [/X:value]...";
  if (!definition.operands.empty()) {
    text += ' ';
    text += definition.operands;
  }
  text += '\n';
  text += definition.summary;
  text += "\nOptions:\n";
  for (const ProgramOption& option : definition.options) {
    AddListLine(text, OptionLabel(option.short_name, option.long_name, option.value_name),
                option.help);
  }
  AddListLine(text, OptionLabel('h', "help", ""), kHelpHelp);
  AddListLine(text, OptionLabel(0, "version", ""), kVersionHelp);
  if (definition.zelk_settings) {
    text +=
        "\nzelk's settings, read as zelk reads them (a later one wins; RORERO.CFG gives\n"
        "those that the command line does not):\n";
    for (const Setting& setting : kSettings) {
      std::string label = {'/', setting.letter, ':'};
      label += setting.value_name;
      AddListLine(text, label, std::string(setting.help) + "; " + std::string(setting.key));
    }
    text +=
        "A log whose name starts with \"/\" and could be taken for a setting is given as\n"
        "./NAME or /I:NAME.\n";
  }
  if (!definition.notes.empty()) {
    text += '\n';
    text += definition.notes;
  }
  text += "\nExit status:\n";
  for (const ExitMeaning& exit : kExitMeanings) {
    const std::string label = std::to_string(exit.code);
    AddListLine(text, label,
                exit.code == kExitFindings && !definition.findings.empty()
                    ? std::string(definition.findings)
                    : std::string(exit.meaning));
  }
  return text;
}

std::string VersionText(std::string_view program) {
  std::string text(program);
  text += " (";
  text += kToolkitName;
  text += ") ";
  text += kToolkitVersion;
  text +=
      "\nCopyright (c) 2026-2027 The ZELK log maker developers.\n"
      "MIT licence: free to use, change and pass on; there is no warranty.\n";
  return text;
}

}  // namespace zelk

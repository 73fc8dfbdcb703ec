#include "import/import_options.h"

#include <string_view>

namespace zelk {

namespace {

constexpr char kUsage[] =
    "Usage: zelk-import FILE [-o OUT]\n"
    "Turns an ADIF (ADI or ADX) or Cabrillo log into a log of layout 9 that `zelk /l:9`\n"
    "reads. The format is recognised from the content. The log goes to standard output or,\n"
    "with -o, to the new file OUT (never replacing one); lines end in CR LF.\n"
    "\n"
    "  -o, --output=OUT  write the log to the new file OUT\n"
    "      --help        show this text\n"
    "      --version     show the version\n"
    "\n"
    "Exit codes: 0 every record converted, 1 some record not converted, 2 the file cannot\n"
    "be read or is not ADIF or Cabrillo (or the command line is wrong), 3 the output cannot\n"
    "be written, 4 memory ran out (for 3 and 4 nothing was written).\n";

}  // namespace

const char* ImportUsage() {
  return kUsage;
}

ImportOptions ReadImportOptions(int argc, const char* const* argv) {
  ImportOptions options;
  bool output_given = false;
  bool options_end = false;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!options_end && argument == "--help") {
      options.help = true;
    } else if (!options_end && argument == "--version") {
      options.version = true;
    } else if (!options_end && argument == "--") {
      options_end = true;
    } else if (!options_end && (argument == "-o" || argument == "--output")) {
      if (i + 1 >= argc) {
        options.error = "option " + std::string(argument) + " needs a file name";
        return options;
      }
      options.output = argv[++i];
      output_given = true;
    } else if (!options_end && argument.rfind("--output=", 0) == 0) {
      options.output = argument.substr(9);
      output_given = true;
    } else if (!options_end && argument.size() > 2 && argument.rfind("-o", 0) == 0) {
      options.output = argument.substr(2);
      output_given = true;
    } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
      options.error = "unknown option " + std::string(argument);
      return options;
    } else {
      options.input = argument;
      ++files;
    }
  }
  if (options.help || options.version) return options;
  if (files != 1) {
    options.error = files == 0 ? "no log file given" : "more than one log file given";
  } else if (output_given && options.output.empty()) {
    options.error = "option -o needs a file name";
  }
  return options;
}

}  // namespace zelk

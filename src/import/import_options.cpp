#include "import/import_options.h"

namespace zelk {

namespace {

constexpr char kSummary[] =
    "Turns an ADIF (ADI or ADX) or Cabrillo log into a log of layout 9 that `zelk /l:9`\n"
    "reads. The format is recognised from the content. The log goes to standard output or,\n"
    "with -o, to the new file OUT (never replacing one); lines end in CR LF. A record that\n"
    "cannot be converted is left out and named on standard error, with its line.\n";

}  // namespace

ProgramDefinition ImportDefinition(ImportOptions& options) {
  ProgramDefinition definition;
  definition.name = "zelk-import";
  definition.operands = "FILE";
  definition.summary = kSummary;
  definition.fewest_operands = 1;
  definition.most_operands = 1;
  definition.findings =
      "done; some record was not converted, a field was passed over, or the file "
      "holds no records";
  definition.options = {
      {'o', "output", "OUT", "write the log to the new file OUT",
       [&options](std::string_view value) {
         options.output = value;
         return std::string();
       }},
      {0, "write-config", "",
       "also write a RORERO.CFG for zelk /l:9 beside the output, with the own call and "
       "position found in the file (never replacing one)",
       [&options](std::string_view) {
         options.write_config = true;
         return std::string();
       }},
  };
  return definition;
}

}  // namespace zelk

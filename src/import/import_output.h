#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "import/import_options.h"
#include "import/import_reporter.h"
#include "platform/output_file.h"

namespace zelk {

// The files that an import writes, named as the command line gives them (for messages) and as
// the system is to take them: through MS-DOS's names, case-blind, a backslash separating folders.
struct ImportTargets {
  std::string log_shown;     // the -o name as given; empty for standard output
  std::string log_path;      // the name to create, its folders resolved
  bool config = false;       // --write-config
  std::string config_shown;  // the -o name's folder as given, then RORERO.CFG
  std::string config_path;
  std::string input_name;  // the -o name's last part, for I INPUT; empty for standard output
};

// Where `options` sends the log and, with --write-config, RORERO.CFG: beside the -o file, or in
// the current folder when the log goes to standard output.
ImportTargets TargetsOf(const ImportOptions& options);

// What opening or writing the files came to: the exit code (kExitDone when all went well) and
// the one line that tells the user, if any. `failed` marks a line that tells of a failure.
struct WriteOutcome {
  int exit_code = 0;
  std::string message;
  bool failed = false;
};

// "; ...", "I LOGTYPE 9", "I INPUT <input_name>" (when not empty), "I CALL" and "I QTH" (each
// when the log gave it): RORERO.CFG for zelk /l:9 as zelk's configuration reader reads it, one
// "\n" after each line.
std::string ConfigText(const std::string& input_name, const OwnStation& station);

// The log of an import and RORERO.CFG beside it, from before the conversion to their names.
// Both are built unseen and appear whole or not at all, never replacing a file, RORERO.CFG
// only after the log is complete.
class ImportOutput {
 public:
  explicit ImportOutput(ImportTargets targets) : targets_(std::move(targets)) {}
  ImportOutput(const ImportOutput&) = delete;
  ImportOutput& operator=(const ImportOutput&) = delete;

  // Before anything is read: refuses a file to be written that exists already, found
  // case-blind (exit 3), and an -o name that RORERO.CFG cannot hold as zelk reads it, more
  // than 47 characters or with a blank or a control byte (exit 2); then creates the unseen
  // files, so that a missing folder or a refused name is found now (exit 3). A kExitDone
  // outcome when the import can go ahead.
  WriteOutcome Open();

  // Writes `lines`, CR LF after each, to the log file or to `standard_output`, and `station`
  // into RORERO.CFG when asked, and names the files: the log first, then RORERO.CFG. No line
  // writes nothing: no file is made, and the outcome says so with kExitFindings. When the log
  // was written but RORERO.CFG then cannot take its name (a file of that name appeared
  // meanwhile, or the system failed), the log stays and the outcome says so with
  // kExitOutputFailed. A failed write to standard output gives kExitOutputFailed without a
  // message of its own: the program's front end tells of standard output. REQUIRES: Open()
  // gave kExitDone.
  WriteOutcome Finish(const std::vector<std::string>& lines, const OwnStation& station,
                      std::FILE* standard_output);

 private:
  ImportTargets targets_;
  OutputFile log_;
  OutputFile config_;
};

}  // namespace zelk

#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "front/exit_status.h"
#include "import/import_options.h"
#include "import/import_reporter.h"
#include "import/log_format.h"
#include "import/source_log.h"

namespace zelk {

// The lines of layout 9 that an import made, and what it counted.
struct ImportResult {
  std::vector<std::string> lines;
  ImportCounts counts;
  OwnStation own_station;
  LogFormat format = LogFormat::kUnknown;
  int exit_code = kExitDone;
};

// Recognises the format of `text`, reads it and converts every record, telling `reporter`
// of every record not converted (with all its faults), every note and every part of the file
// passed over, in the order of the file's lines, and warning of a file that holds no records.
// The exit code is kExitFindings when a record was not converted, a part of the file was passed
// over or there was no record, else kExitDone. A text of no known format or ADX that is not
// well-formed XML gives kExitUnusable, no lines and a Failure.
ImportResult ConvertLog(std::string_view text, ImportReporter& reporter);

// The own station's call and position, from the header first, then from the records, each
// field named as the log's format names it. A call is taken only when it is one word that zelk
// reads (printable, at most 47 characters); it is upper-cased.
OwnStation FindOwnStation(const SourceLog& log);

// The whole of zelk-import after the command line. Every name goes through MS-DOS's names
// (case-blind, "\" between folders) and messages show it as given. Checks that options.input
// can be read (else kExitUnusable, saying why) and opens the files to be written (see
// ImportOutput::Open) before anything is read; converts the input; writes the lines (CR LF
// after each) to `standard_output` or to the new file options.output, and RORERO.CFG when asked
// (see ImportOutput::Finish); then reports the own station and the counts, and last what became of
// the files. Returns the highest exit code of the conversion and the writing.
int RunImport(const ImportOptions& options, ImportReporter& reporter, std::FILE* standard_output);

}  // namespace zelk

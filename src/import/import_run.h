#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_options.h"
#include "import/import_reporter.h"
#include "import/source_log.h"

namespace zelk {

// Exit codes of zelk-import.
enum ImportExit : int {
  kImportAllConverted = 0,
  kImportSomeNotConverted = 1,
  kImportUnreadable = 2,  // cannot be read, no known format, or a wrong command line
  kImportOutputFailed = 3,
  kImportOutOfMemory = 4,  // nothing was written
};

// The lines of layout 9 that an import made, and what it counted.
struct ImportResult {
  std::vector<std::string> lines;
  ImportCounts counts;
  OwnStation own_station;
  int exit_code = kImportAllConverted;
};

// Recognises the format of `text`, reads it and converts every record, telling `reporter`
// of every record not converted and every note as it goes. A text of no known format or
// ADX that is not well-formed XML gives kImportUnreadable, no lines and a Failure.
ImportResult ConvertLog(std::string_view text, ImportReporter& reporter);

// The own station's call and position, from the header first, then from the records.
OwnStation FindOwnStation(const SourceLog& log);

// The whole of zelk-import after the command line: reads options.input, converts it, writes
// the lines (CR LF after each) to `standard_output` or to the new file options.output, then
// reports the own station and the counts. Returns the exit code.
int RunImport(const ImportOptions& options, ImportReporter& reporter, std::FILE* standard_output);

}  // namespace zelk

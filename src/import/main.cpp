// zelk-import: turns a logger's ADIF or Cabrillo file into a log of layout 9 for zelk.

#include <cstdio>
#include <new>

#include "import/import_options.h"
#include "import/import_run.h"
#include "platform/output_file.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  zelk::UseBinaryStandardOutput();  // the lines carry their own CR LF
  zelk::IgnoreFileSizeSignal();     // a file-size limit fails a write, which is reported
  zelk::ImportOptions options = zelk::ReadImportOptions(argc, argv);
  if (options.help) {
    std::fputs(zelk::ImportUsage(), stdout);
    return std::fflush(stdout) == 0 ? 0 : zelk::kImportOutputFailed;
  }
  if (options.version) {
    std::printf("zelk-import %s\n", zelk::kImportVersion);
    return std::fflush(stdout) == 0 ? 0 : zelk::kImportOutputFailed;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "zelk-import: %s\nUsage: zelk-import FILE [-o OUT] (see --help)\n",
                 options.error.c_str());
    return zelk::kImportUnreadable;
  }
  zelk::StreamImportReporter reporter(stderr, options.input);
  try {
    return zelk::RunImport(options, reporter, stdout);
  } catch (const std::bad_alloc&) {
    std::fputs("zelk-import: not enough memory for this log; nothing was written\n", stderr);
    return zelk::kImportOutOfMemory;
  }
}

// zelk-import: turns a logger's ADIF or Cabrillo file into a log of layout 9 for zelk.

#include <cstdio>

#include "front/program_run.h"
#include "import/import_options.h"
#include "import/import_run.h"
#include "platform/output_file.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  zelk::UseBinaryStandardOutput();  // the lines carry their own CR LF
  zelk::IgnoreFileSizeSignal();     // a file-size limit fails a write, which is reported
  zelk::ImportOptions options;
  const zelk::ProgramDefinition definition = zelk::ImportDefinition(options);
  return zelk::RunProgram(definition, argc, argv, {stdout, stderr},
                          [&](const zelk::ProgramArguments& arguments) {
                            options.input = arguments.operands.front();
                            zelk::StreamImportReporter reporter(stderr, options.input);
                            return zelk::RunImport(options, reporter, stdout);
                          });
}

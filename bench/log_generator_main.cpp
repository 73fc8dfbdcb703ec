// Writes a generated log to standard output.
//
//   zelk_loggen LINES [LAYOUT [SHAPE [SEED]]]
//   zelk_loggen --layouts
//
// LAYOUT is a log type of the layout table (default 1); SHAPE is one of mixed,
// distinct-frequencies, distinct-calls, same-call, one-hour, backwards (default mixed). The same
// arguments give the same log. --layouts lists the log types, one a line, for the scripts and
// the profile's training runs that go through every layout.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/layout_table.h"
#include "log_generator.h"

int main(int argc, char** argv) {
  using namespace zelk::bench;
  const char* const range = zelk::kLogTypeRange.chars;
  if (argc == 2 && std::string(argv[1]) == "--layouts") {
    for (const zelk::LayoutRow& row : zelk::kLayoutTable) std::printf("%d\n", row.log_type);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc < 2 || argc > 5 || std::string(argv[1]) == "--help") {
    std::fprintf(argc < 2 || argc > 5 ? stderr : stdout,
                 "usage: zelk_loggen LINES [LAYOUT [SHAPE [SEED]]]\n"
                 "       zelk_loggen --layouts\n"
                 "Writes a log of LINES lines in LAYOUT (%s) to standard output.\n"
                 "SHAPE: mixed (default), distinct-frequencies, distinct-calls, same-call,\n"
                 "one-hour, backwards. --layouts lists the layouts, one a line.\n",
                 range);
    return argc < 2 || argc > 5 ? 2 : 0;
  }
  LogOptions options;
  options.lines = std::atol(argv[1]);
  if (argc > 2) options.layout = std::atoi(argv[2]);
  if (argc > 3) {
    auto shape = ShapeFromName(argv[3]);
    if (!shape) {
      std::fprintf(stderr, "zelk_loggen: unknown shape %s\n", argv[3]);
      return 2;
    }
    options.shape = *shape;
  }
  if (argc > 4) options.seed = std::strtoull(argv[4], nullptr, 10);
  if (options.lines < 0 || !zelk::IsLogType(options.layout)) {
    std::fprintf(stderr, "zelk_loggen: LINES must be 0 or more and LAYOUT %s\n", range);
    return 2;
  }
  if (!WriteLog(stdout, options)) {
    std::fprintf(stderr, "zelk_loggen: cannot write the log\n");
    return 1;
  }
  return 0;
}

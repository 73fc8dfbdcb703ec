#include "front/program_run.h"

#include <new>
#include <string>

namespace zelk {

namespace {

// Flushes `out`; false when anything written to it since the start was lost.
bool Flushed(std::FILE* out) {
  return std::fflush(out) == 0 && std::ferror(out) == 0;
}

}  // namespace

int RunProgram(const ProgramDefinition& definition, int argc, const char* const* argv,
               ProgramStreams streams, const std::function<int(const ProgramArguments&)>& body) {
  const std::string name(definition.name);
  int exit_code = kExitDone;
  try {
    ProgramArguments arguments;
    const std::string problem = ReadProgramArguments(definition, argc, argv, arguments);
    if (arguments.help) {
      std::fputs(UsageText(definition).c_str(), streams.out);
    } else if (arguments.version) {
      std::fputs(VersionText(definition.name).c_str(), streams.out);
    } else if (!problem.empty()) {
      std::fprintf(streams.messages, "%s: %s\nTry '%s --help'.\n", name.c_str(), problem.c_str(),
                   name.c_str());
      return kExitUnusable;
    } else {
      exit_code = body(arguments);
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(streams.messages, "%s: not enough memory\n", name.c_str());
    exit_code = kExitNoMemory;
  }
  if (!Flushed(streams.out)) {
    std::fprintf(streams.messages, "%s: standard output cannot be written\n", name.c_str());
    if (exit_code != kExitNoMemory) exit_code = kExitOutputFailed;
  }
  return exit_code;
}

}  // namespace zelk

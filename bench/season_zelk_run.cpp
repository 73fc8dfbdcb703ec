#include "run/run.h"
#include "season_runs.h"

namespace zelk::bench {

namespace {

// A fixed clock: the console shows it, the output file does not.
DosMoment SeasonClock() {
  return {2026, 3, 16, 9, 0, 0, 0};
}

}  // namespace

std::vector<const char*> ArgumentPointers(const std::vector<std::string>& arguments) {
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return pointers;
}

int RunZelk(const std::vector<std::string>& arguments, std::FILE* console) {
  const std::vector<const char*> argv = ArgumentPointers(arguments);
  Run run({console, SeasonClock});
  return run.Execute(static_cast<int>(arguments.size()), argv.data());
}

}  // namespace zelk::bench

#include "cabrillo/cabrillo_program.h"
#include "season_runs.h"

namespace zelk::bench {

int RunZelkCabrillo(const std::vector<std::string>& arguments, std::FILE* console) {
  const std::vector<const char*> argv = ArgumentPointers(arguments);
  return RunCabrilloProgram(static_cast<int>(arguments.size()), argv.data(), {console, console});
}

}  // namespace zelk::bench

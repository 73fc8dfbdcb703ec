#include <unistd.h>

#include "platform/terminal.h"

namespace zelk {

bool IsTerminal(std::FILE* stream) {
  return isatty(fileno(stream)) == 1;
}

}  // namespace zelk

#include "support/captured_console.h"

#include <stdio.h>

#include <cstdlib>
#include <stdexcept>

namespace zelk::testing {

CapturedConsole::CapturedConsole() : file_(open_memstream(&buffer_, &size_)) {
  if (file_ == nullptr) throw std::runtime_error("open_memstream failed");
}

CapturedConsole::~CapturedConsole() {
  std::fclose(file_);
  std::free(buffer_);
}

std::string CapturedConsole::Text() {
  std::fflush(file_);
  return std::string(buffer_, size_);
}

}  // namespace zelk::testing

#pragma once

#include <cstdio>

namespace zelk {

// True when `stream` goes to a terminal, where a program may show its progress.
bool IsTerminal(std::FILE* stream);

}  // namespace zelk

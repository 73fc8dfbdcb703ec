#pragma once

#include <string>

namespace zelk {

// The text that printf writes with `format`, for the checker's messages; empty when the C
// library cannot write it.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zelk

#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelk::bench {

// The toolkit's programs run in this process, in the current folder, on `arguments` (the
// program's name first), their console going to `console`. Each returns the exit code.
// (Two files: zelk's run and the companion programs' front end each name their exit codes.)
int RunZelk(const std::vector<std::string>& arguments, std::FILE* console);
int RunZelkCabrillo(const std::vector<std::string>& arguments, std::FILE* console);

// `arguments` as a main's argv: pointers into them, then a null pointer.
std::vector<const char*> ArgumentPointers(const std::vector<std::string>& arguments);

}  // namespace zelk::bench

#pragma once

#include <string>

namespace zelk {

// File names as MS-DOS matches them: without regard to ASCII case. Each part of the path
// resolves to the exact name when it exists, else to the entry of its folder whose name
// equals it ignoring case (the first in byte order when several do), else stays as written.
// "." and ".." and empty parts (a leading or doubled "/") are kept as they are.
std::string ResolveDosPath(const std::string& path);

// Like ResolveDosPath for every folder of the path, while the last part stays as written:
// the name under which a new file is created.
std::string ResolveDosFolder(const std::string& path);

// True when `path`, resolved as above, names an existing entry of any kind.
bool DosPathExists(const std::string& path);

}  // namespace zelk

#pragma once

#include <optional>
#include <string>

namespace zelk {

// File names as MS-DOS matches them: a backslash separates folders as a slash does, and names
// match without regard to ASCII case. Each part of the path resolves to the exact name when
// it exists, else to the entry of its folder whose name equals it ignoring case (the first in
// byte order when several do), else stays as written. "." and ".." and empty parts (a leading
// or doubled separator) are kept as they are. The result is a path for the system, with "/"
// between its parts.
std::string ResolveDosPath(const std::string& path);

// Like ResolveDosPath for every folder of the path, while the last part stays as written:
// the name under which a new file is created.
std::string ResolveDosFolder(const std::string& path);

// True when `path`, resolved as above, names an existing entry of any kind.
bool DosPathExists(const std::string& path);

// The system's side, one per platform (dos_file_names_posix.cpp, ...): whether an entry of
// any kind exists under `path` (links are not followed), and the entry of `folder` ("" for
// the current one) whose name equals `name` ignoring ASCII case, first in byte order.
bool DosEntryExists(const std::string& path);
std::optional<std::string> FindDosEntry(const std::string& folder, const std::string& name);

}  // namespace zelk

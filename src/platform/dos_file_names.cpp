#include "platform/dos_file_names.h"

namespace zelk {

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string Resolve(const std::string& path, bool resolve_last) {
  std::string resolved;
  size_t start = 0;
  while (true) {
    size_t separator = start;
    while (separator < path.size() && !IsSeparator(path[separator])) ++separator;
    bool last = separator == path.size();
    std::string part = path.substr(start, separator - start);
    if (!part.empty() && part != "." && part != ".." && (resolve_last || !last) &&
        !DosEntryExists(resolved + part)) {
      if (auto found = FindDosEntry(resolved, part)) part = *found;
    }
    resolved += part;
    if (last) return resolved;
    resolved += '/';
    start = separator + 1;
  }
}

}  // namespace

std::string ResolveDosPath(const std::string& path) {
  return Resolve(path, true);
}

std::string ResolveDosFolder(const std::string& path) {
  return Resolve(path, false);
}

bool DosPathExists(const std::string& path) {
  return DosEntryExists(ResolveDosPath(path));
}

}  // namespace zelk

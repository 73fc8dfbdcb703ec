#include "platform/dos_file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

#include "platform/ascii_case.h"

namespace zelk {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The entry of `folder` that equals `name` ignoring case, first in byte order.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    if (EqualIgnoringAsciiCase(name, entry->d_name) && (!best || *best > entry->d_name)) {
      best = entry->d_name;
    }
  }
  closedir(dir);
  return best;
}

std::string Resolve(const std::string& path, bool resolve_last) {
  std::string resolved;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    bool last = slash == std::string::npos;
    std::string part = path.substr(start, last ? std::string::npos : slash - start);
    std::string folder = resolved;
    if (!part.empty() && part != "." && part != ".." && (resolve_last || !last) &&
        !Exists(folder + part)) {
      if (auto found = FindIgnoringCase(folder, part)) part = *found;
    }
    resolved += part;
    if (last) return resolved;
    resolved += '/';
    start = slash + 1;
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
  return Exists(ResolveDosPath(path));
}

}  // namespace zelk

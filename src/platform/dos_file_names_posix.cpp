// The POSIX side of MS-DOS file names: entries tested with lstat, folders read with readdir.

#include <dirent.h>
#include <sys/stat.h>

#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"

namespace zelk {

bool DosEntryExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> FindDosEntry(const std::string& folder, const std::string& name) {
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

}  // namespace zelk

// The POSIX side of the output folder: a hidden folder beside the target, named by
// renameat2(RENAME_NOREPLACE), or where the file system does not offer that, by claiming the
// name with a new empty folder and renaming over that one, which is the run's own.

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/hidden_names_posix.h"
#include "platform/output_folder.h"

namespace zelk {

std::string CreateHiddenFolder(const std::string& path) {
  HiddenNames names(path);
  for (std::string hidden = names.Next(); !hidden.empty(); hidden = names.Next()) {
    if (mkdir(hidden.c_str(), 0777) == 0) return hidden;
    if (errno != EEXIST) return "";
  }
  return "";
}

bool CreatePlainFolder(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0;
}

PublishResult PublishHiddenFolder(const std::string& hidden, const std::string& path) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return PublishResult::kPublished;
  }
  if (errno == EEXIST) return PublishResult::kExists;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) {
    return PublishResult::kFailed;
  }
#endif
  // The name is claimed by a new empty folder, which rename() may replace: it is the run's own.
  if (mkdir(path.c_str(), 0777) != 0) {
    return errno == EEXIST ? PublishResult::kExists : PublishResult::kFailed;
  }
  if (rename(hidden.c_str(), path.c_str()) == 0) return PublishResult::kPublished;
  const int error = errno;
  if (error == ENOTEMPTY || error == EEXIST) return PublishResult::kExists;  // filled meanwhile
  rmdir(path.c_str());
  return PublishResult::kFailed;
}

void RemoveFolderTree(const std::string& path) {
  DIR* folder = opendir(path.c_str());
  if (folder != nullptr) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string inner = path + "/" + name;
      struct stat status {};
      if (lstat(inner.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        RemoveFolderTree(inner);
      } else {
        unlink(inner.c_str());
      }
    }
    closedir(folder);
  }
  rmdir(path.c_str());
}

}  // namespace zelk

// The POSIX side of looking at and reading the files a program is given. Files are opened
// with O_NONBLOCK, so that a FIFO that appears where a file was looked at cannot make the
// open wait, and checked to be regular files before anything is read.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/file_entry.h"

namespace zelk {

namespace {

// What is read at a time once a file has turned out longer than it was.
constexpr size_t kReadBlock = size_t{1} << 16;

// The system's error in a few words.
std::string ErrorWords(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ELOOP:
      return "a symbolic-link loop";
    default:
      return std::error_code(error, std::generic_category()).message();
  }
}

// Why an entry of this mode, which is no regular file nor a folder, is not read.
std::string NotRegularWords(mode_t mode) {
  if (S_ISFIFO(mode)) return "not a regular file: a FIFO";
  if (S_ISSOCK(mode)) return "not a regular file: a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file: a device";
  return "not a regular file";
}

int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Closes a file descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads from `fd` into `text`, which holds the size the file had, and on until the end of the
// file should it have grown: true. False, `error` set, when a read fails.
bool ReadToEnd(int fd, std::string& text, int& error) {
  auto read_some = [fd, &error](char* into, size_t room) -> ssize_t {
    for (;;) {
      const ssize_t got = read(fd, into, room);
      if (got >= 0 || errno != EINTR) {
        if (got < 0) error = errno;
        return got;
      }
    }
  };
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t got = read_some(text.data() + at, text.size() - at);
    if (got < 0) return false;
    if (got == 0) break;
    at += static_cast<size_t>(got);
  }
  const bool filled = at == text.size();
  text.resize(at);
  if (!filled) return true;
  char block[kReadBlock];
  for (;;) {
    const ssize_t got = read_some(block, sizeof block);
    if (got < 0) return false;
    if (got == 0) return true;
    text.append(block, static_cast<size_t>(got));
  }
}

}  // namespace

FileEntry LookAtEntry(const std::string& path) {
  FileEntry entry;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      entry.reason = "a dangling symbolic link";
    } else {
      entry.reason = ErrorWords(error);
    }
    return entry;
  }
  entry.device = static_cast<uint64_t>(status.st_dev);
  entry.inode = static_cast<uint64_t>(status.st_ino);
  entry.modified = static_cast<int64_t>(status.st_mtime);
  if (S_ISDIR(status.st_mode)) {
    entry.kind = EntryKind::kFolder;
  } else if (!S_ISREG(status.st_mode)) {
    entry.kind = EntryKind::kOther;
    entry.reason = NotRegularWords(status.st_mode);
  } else {
    const OpenFile file(OpenForReading(path));
    if (file.fd() < 0) {
      entry.reason = ErrorWords(errno);
    } else {
      entry.kind = EntryKind::kFile;
    }
  }
  return entry;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& reason) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    reason = ErrorWords(errno);
    return false;
  }
  names.clear();
  errno = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  const int error = errno;
  closedir(listing);
  if (error != 0) {
    reason = ErrorWords(error);
    return false;
  }
  std::sort(names.begin(), names.end());
  return true;
}

bool ReadWholeRegularFile(const std::string& path, std::string& text, std::string& reason) {
  text.clear();
  const OpenFile file(OpenForReading(path));
  if (file.fd() < 0) {
    reason = ErrorWords(errno);
    return false;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    reason = ErrorWords(errno);
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    reason = "a folder, not a file";
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = NotRegularWords(status.st_mode);
    return false;
  }
  text.resize(static_cast<size_t>(std::max<off_t>(status.st_size, 0)));
  int error = 0;
  if (!ReadToEnd(file.fd(), text, error)) {
    text.clear();
    reason = ErrorWords(error);
    return false;
  }
  return true;
}

}  // namespace zelk

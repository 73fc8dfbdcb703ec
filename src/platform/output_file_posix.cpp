// The POSIX side of the output file: an unnamed O_TMPFILE file in the target folder where
// the system offers one, else a hidden temporary beside the target; both are named without
// ever replacing an entry.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/hidden_names_posix.h"
#include "platform/output_file.h"

namespace zelk {

namespace {

std::string ProcFdPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The write-behind of a file (UnseenFileOptions::write_behind_block): the ends of the last two
// blocks handed to the disk, and how far the page cache has been let go.
class WriteBehind {
 public:
  explicit WriteBehind(size_t block) : block_(static_cast<off_t>(block)) {}

  // Called with the file's size after each write. False when handing a block to the disk
  // reports that the system failed to write it.
  bool Written(int fd, off_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
    if (block_ <= 0 || size - handed_ < block_) return true;
    if (sync_file_range(fd, handed_, size - handed_, SYNC_FILE_RANGE_WRITE) != 0) {
      if (errno == EIO || errno == ENOSPC) return false;
      block_ = 0;  // a file that takes no hand-over stays in the cache, as any other
      return true;
    }
    // The block handed over the time before has had a block's writing to reach the disk; the
    // one before that is let go. Pages not yet written are kept: the advice drops only clean
    // ones, and an error in it costs nothing but cache.
    if (before_ > released_) {
      posix_fadvise(fd, released_, before_ - released_, POSIX_FADV_DONTNEED);
      released_ = before_;
    }
    before_ = handed_;
    handed_ = size;
#else
    (void)fd;
    (void)size;
#endif
    return true;
  }

 private:
  off_t block_;
  off_t handed_ = 0;    // the end of the bytes handed to the disk
  off_t before_ = 0;    // the end of those handed before the last hand-over
  off_t released_ = 0;  // the end of the bytes let go from the page cache
};

class PosixUnseenFile final : public UnseenFile {
 public:
  // An unnamed file: `fd` writes, `link_fd` keeps the file alive after the writer is closed
  // and names it.
  static std::unique_ptr<UnseenFile> Unnamed(std::string path, int fd, int link_fd,
                                             size_t write_behind_block) {
    auto file = std::unique_ptr<PosixUnseenFile>(
        new PosixUnseenFile(std::move(path), fd, write_behind_block));
    file->link_fd_ = link_fd;
    return file;
  }
  // A hidden temporary of the same folder.
  static std::unique_ptr<UnseenFile> Hidden(std::string path, int fd, std::string temporary,
                                            bool use_link, size_t write_behind_block) {
    auto file = std::unique_ptr<PosixUnseenFile>(
        new PosixUnseenFile(std::move(path), fd, write_behind_block));
    file->temporary_ = std::move(temporary);
    file->use_link_ = use_link;
    return file;
  }

  ~PosixUnseenFile() override { Discard(); }

  bool Write(std::string_view data) override {
    while (!data.empty()) {
      ssize_t written = write(fd_, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data.remove_prefix(static_cast<size_t>(written));
      size_ += written;
    }
    return write_behind_.Written(fd_, size_);
  }

  bool Close() override {
    if (fd_ < 0) return false;
    int result = close(fd_);
    fd_ = -1;
    return result == 0;
  }

  PublishResult Publish() override {
    PublishResult result = link_fd_ >= 0 ? PublishUnnamed() : PublishHidden();
    if (result == PublishResult::kPublished) {
      CloseIfOpen(link_fd_);
      temporary_.clear();
    }
    return result;
  }

  void Discard() override {
    CloseIfOpen(fd_);
    CloseIfOpen(link_fd_);  // an unnamed file goes with its last descriptor
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
  }

 private:
  PosixUnseenFile(std::string path, int fd, size_t write_behind_block)
      : path_(std::move(path)), fd_(fd), write_behind_(write_behind_block) {}

  static PublishResult ResultOf(int status) {
    if (status == 0) return PublishResult::kPublished;
    return errno == EEXIST ? PublishResult::kExists : PublishResult::kFailed;
  }

  PublishResult PublishUnnamed() {
    return ResultOf(
        linkat(AT_FDCWD, ProcFdPath(link_fd_).c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW));
  }

  PublishResult PublishHidden() {
    if (use_link_) {
      if (link(temporary_.c_str(), path_.c_str()) == 0) {
        unlink(temporary_.c_str());
        return PublishResult::kPublished;
      }
      // A file system without hard links (FAT, some network shares) may still rename.
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EMLINK &&
          errno != ENOSYS) {
        return ResultOf(-1);
      }
    }
#ifdef RENAME_NOREPLACE
    return ResultOf(
        renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE));
#else
    return PublishResult::kFailed;
#endif
  }

  std::string path_;
  std::string temporary_;  // the hidden temporary's path; empty for an unnamed file
  int fd_ = -1;
  int link_fd_ = -1;
  bool use_link_ = true;
  off_t size_ = 0;  // bytes written
  WriteBehind write_behind_;
};

std::unique_ptr<UnseenFile> CreateUnnamed(const std::string& path, size_t write_behind_block) {
#ifdef O_TMPFILE
  int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  int link_fd = open(ProcFdPath(fd).c_str(), O_RDONLY | O_CLOEXEC);
  if (link_fd < 0) {
    close(fd);
    return nullptr;
  }
  return PosixUnseenFile::Unnamed(path, fd, link_fd, write_behind_block);
#else
  (void)path;
  (void)write_behind_block;
  return nullptr;
#endif
}

std::unique_ptr<UnseenFile> CreateHidden(const std::string& path, bool use_link,
                                         size_t write_behind_block) {
  HiddenNames names(path);
  for (std::string temporary = names.Next(); !temporary.empty(); temporary = names.Next()) {
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return PosixUnseenFile::Hidden(path, fd, std::move(temporary), use_link, write_behind_block);
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// True when a new file could take the name `path`: its last part is a name (not empty, as in
// "" or "OUT/", and not "." or ".."), no longer than the folder's file system allows, and the
// whole path no longer than the system takes. An unseen file is made without its name, so a name
// refused only when it is given would otherwise be found out after all the writing; every way
// of staying unseen asks this first.
bool NameFits(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.empty() || name == "." || name == "..") return false;
  long name_max = pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  if (name_max <= 0) name_max = 255;
  return name.size() <= static_cast<size_t>(name_max) && path.size() < PATH_MAX;
}

}  // namespace

std::unique_ptr<UnseenFile> CreateUnseenFile(const std::string& path,
                                             const UnseenFileOptions& options) {
  if (!NameFits(path)) return nullptr;
  if (options.unnamed) {
    if (auto file = CreateUnnamed(path, options.write_behind_block)) return file;
  }
  return CreateHidden(path, options.link, options.write_behind_block);
}

void IgnoreFileSizeSignal() {
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zelk

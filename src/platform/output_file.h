#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_output.h"

namespace zelk {

// How giving a finished file its name ended.
enum class PublishResult {
  kPublished,  // the file now has its name
  kExists,     // an entry of that name was there first; it is left as it was
  kFailed,     // a write, the close or the naming failed
};

// The system's side of an output file: a file in the folder of its future name that no one
// sees until it is published. Each call returns false (or kFailed) when the system refuses;
// the caller stops at the first failure and discards.
class UnseenFile {
 public:
  virtual ~UnseenFile() = default;

  // Writes every byte of `data`, or fails. REQUIRES: not closed.
  virtual bool Write(std::string_view data) = 0;
  // Ends the writing; false when the system reports a failed write now.
  virtual bool Close() = 0;
  // Gives the file its name without ever replacing an entry. On kExists or kFailed the file
  // is still unseen, and the caller discards it. REQUIRES: Close() succeeded.
  virtual PublishResult Publish() = 0;
  // Removes the file unless it was published; a second call does nothing.
  virtual void Discard() = 0;
};

// Which ways of staying unseen the POSIX side may use; tests turn the preferred ones off to
// reach the fallbacks. Other systems have one way and ignore this.
struct UnseenFileOptions {
  static constexpr size_t kWriteBehindBlock = size_t{8} << 20;

  bool unnamed = true;  // an unnamed file (O_TMPFILE), named by linkat
  bool link = true;     // else a hidden temporary, named by link(); else renameat2(NOREPLACE)
  // Where the system offers it (Linux), a big file is written behind in blocks of this many
  // bytes: each block is handed to the disk once it is written, and the one before it, on disk
  // by then, leaves the page cache. A file written once would otherwise keep every page cached
  // until the system needs them, pushing out the pages of other files, and each would be a page
  // new to the run, which costs most on a virtual machine whose host takes freed memory back.
  // 0 keeps the whole file in the cache.
  size_t write_behind_block = kWriteBehindBlock;
};

// Creates the unseen file that is to become `path` (a path for the system, as
// ResolveDosFolder gives it). Returns null, leaving nothing behind, when no file could ever
// take that name (an empty last part, as in "" or "OUT/", a last part "." or "..", a name too
// long for the file system or one that it refuses), or when the folder is missing or refuses a
// new file: a name that would fail only when it is given is refused here, before any writing.
// An unnamed file vanishes by itself when the process ends before publishing; a hidden
// temporary is removed by Discard or by the destructor.
std::unique_ptr<UnseenFile> CreateUnseenFile(const std::string& path,
                                             const UnseenFileOptions& options = {});

// Makes a file-size limit end a write with an error instead of killing the process (POSIX:
// SIGXFSZ is ignored). Called once at a program's start.
void IgnoreFileSizeSignal();

// How the lines of an output file end.
enum class LineEnds {
  kDos,    // CR LF: MS-DOS text, as zelk's submission is written
  kPlain,  // LF, on every system, for files that must be the same bytes everywhere
};

// A file written as MS-DOS text: every "\n" becomes CR LF (with LineEnds::kPlain it stays LF). The
// bytes are collected in a large buffer, where lines begun with BeginLine are built in place,
// written with one write per full buffer, and the file takes its name only in Publish(), when it is
// complete. The first failure is sticky: later appends do nothing, and Publish() reports kFailed.
// Whatever ends an OutputFile that was not published (a failure, an exception, Discard, the
// destructor) leaves no file behind.
class OutputFile final : public TextOutput {
 public:
  static constexpr size_t kBufferSize = 1 << 18;
  static_assert(kBufferSize >= kLineRoom + kMaxLineEnd);

  explicit OutputFile(LineEnds ends = LineEnds::kDos);
  // Writes into `file`; tests stage a failing one here.
  explicit OutputFile(std::unique_ptr<UnseenFile> file, LineEnds ends = LineEnds::kDos);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override { Discard(); }

  // Creates the unseen file that Publish() names `path`. Returns false, and stays closed,
  // when CreateUnseenFile refuses the name or cannot create the file.
  bool Create(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  bool ok() const { return !failed_; }

  // Appends `text`, translating line ends. False once any write has failed.
  // REQUIRES: is_open().
  bool Append(std::string_view text) override;
  // Appends `line` and CR LF, in one copy when the buffer has room. REQUIRES: is_open(), and
  // `line` holds no "\n".
  bool AppendLine(std::string_view line) override;
  // Writes what the buffer holds. False once any write has failed.
  bool Flush();
  // Writes the rest, closes the file and gives it its name. Unless the result is kPublished,
  // the file is discarded. Afterwards the object is closed.
  PublishResult Publish();
  // Drops the unpublished file and everything buffered. Afterwards the object is closed.
  void Discard();

 protected:
  void MakeLineRoom() override;

 private:
  void TakeBuffer();
  void DropBuffer();

  std::unique_ptr<UnseenFile> file_;
  std::vector<char> buffer_;  // room_ is where the next byte goes
  bool failed_ = false;
};

}  // namespace zelk

#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Reads a file as MS-DOS text: every CR byte is dropped and a byte 26 (Ctrl-Z) ends the file,
// so nothing after it is ever read. The file is read in large blocks, each cleaned of its CR
// bytes (and cut at a Ctrl-Z) as it arrives, so that a reader can take whole runs of
// characters from buffered() instead of one at a time.
class DosTextReader {
 public:
  static constexpr int kEnd = -1;

  DosTextReader() = default;
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;
  ~DosTextReader() { Close(); }

  // Opens `path` for reading. Returns false, and stays closed, when the path cannot be opened
  // or names a folder.
  bool Open(const std::string& path);
  void Close();

  // The next character as 0..255, or kEnd once the end of the file (or a Ctrl-Z, or a read
  // error) has been reached; kEnd is sticky.
  int Get() {
    if (pos_ == len_ && !Refill()) return kEnd;
    return buffer_[pos_++];
  }

  // The next character as Get() would give it, left unread.
  int Peek() {
    if (pos_ == len_ && !Refill()) return kEnd;
    return buffer_[pos_];
  }

  // The characters already read from the file that Get() would hand out next, CRs dropped;
  // may be empty before the end of the file (Get() then reads on).
  std::string_view buffered() const {
    return std::string_view(reinterpret_cast<const char*>(buffer_.data()) + pos_, len_ - pos_);
  }
  // The characters of buffered() for changes in place by a reader that has taken them; they
  // stay until the next Get() or Peek() that finds nothing buffered.
  char* buffered_data() { return reinterpret_cast<char*>(buffer_.data()) + pos_; }
  // The first `c` among the `count` characters of buffered() from `offset` on, or nullptr
  // when none of them is `c`. REQUIRES: offset + count <= buffered().size().
  const char* FindBuffered(char c, size_t offset, size_t count) const {
    const char* const text = reinterpret_cast<const char*>(buffer_.data()) + pos_ + offset;
    return static_cast<const char*>(std::memchr(text, c, count));
  }
  // Takes the first `count` characters of buffered() as if read by Get().
  // REQUIRES: count <= buffered().size().
  void Skip(size_t count) { pos_ += count; }

 private:
  // Reads the next block that holds a character; false at the end of the file.
  bool Refill();

  std::FILE* file_ = nullptr;
  std::vector<unsigned char> buffer_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool ended_ = true;  // nothing more is read from the file
};

}  // namespace zelk

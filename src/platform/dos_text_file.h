#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelk {

// Reads a file as MS-DOS text: every CR byte is dropped and a byte 26 (Ctrl-Z) ends the file,
// so nothing after it is ever read.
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
    while (true) {
      if (pos_ == len_ && !Refill()) return kEnd;
      unsigned char c = buffer_[pos_++];
      if (c == '\r') continue;
      if (c == 26) {
        ended_ = true;
        pos_ = len_ = 0;
        return kEnd;
      }
      return c;
    }
  }

 private:
  bool Refill();

  std::FILE* file_ = nullptr;
  std::vector<unsigned char> buffer_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool ended_ = true;
};

}  // namespace zelk

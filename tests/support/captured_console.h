#pragma once

#include <cstdio>
#include <string>

namespace zelk::testing {

// A console whose output is kept in memory, to compare with the exact expected text.
class CapturedConsole {
 public:
  CapturedConsole();
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

  // The stream to hand to the code under test; it stays open as long as this object lives.
  std::FILE* file() const { return file_; }
  // Everything written to file() so far.
  std::string Text();

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_ = nullptr;
};

}  // namespace zelk::testing

#pragma once

#include <cstdio>
#include <string>

namespace zelk {

// The output file, written as MS-DOS text: every line end becomes CR LF.
class OutputFile {
 public:
  enum class CreateResult { kCreated, kExists, kFailed };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Close(); }

  // Creates `path` for writing, only if no entry of that name exists: an existing file is
  // never opened, also not one that appears after an earlier existence test.
  CreateResult Create(const std::string& path);
  bool is_open() const { return file_ != nullptr; }

  // Formatted write; results are not reported. REQUIRES: is_open().
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string formatted_;
  std::string translated_;
};

}  // namespace zelk

#include "platform/dos_text_file.h"

#include <sys/stat.h>

namespace zelk {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

bool DosTextReader::Open(const std::string& path) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  buffer_.resize(kBufferSize);
  pos_ = len_ = 0;
  ended_ = false;
  return true;
}

void DosTextReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  pos_ = len_ = 0;
  ended_ = true;
}

bool DosTextReader::Refill() {
  if (ended_ || file_ == nullptr) return false;
  len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  if (len_ == 0) ended_ = true;
  return len_ > 0;
}

}  // namespace zelk

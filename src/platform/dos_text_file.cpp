#include "platform/dos_text_file.h"

#include <sys/stat.h>

#include <cstring>

#include "bytes/cr_removal.h"

namespace zelk {

namespace {

constexpr size_t kBufferSize = 1 << 17;

}  // namespace

bool DosTextReader::Open(const std::string& path) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return false;
  }
  // The blocks are read straight into this reader's own buffer.
  std::setvbuf(file, nullptr, _IONBF, 0);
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
  pos_ = len_ = 0;
  while (len_ == 0 && !ended_ && file_ != nullptr) {
    size_t read = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (read == 0) ended_ = true;
    unsigned char* begin = buffer_.data();
    if (void* stop = std::memchr(begin, 26, read)) {
      read = static_cast<size_t>(static_cast<unsigned char*>(stop) - begin);
      ended_ = true;
    }
    len_ = static_cast<size_t>(bytes::DropCarriageReturns(begin, begin + read) - begin);
  }
  return len_ > 0;
}

}  // namespace zelk

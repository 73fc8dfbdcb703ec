#include "report/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace zelk {

namespace {
constexpr size_t kWriteBuffer = 1 << 20;
}

OutputFile::CreateResult OutputFile::Create(const std::string& path) {
  Close();
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? CreateResult::kExists : CreateResult::kFailed;
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    close(fd);  // the new, empty file stays: this run made it
    return CreateResult::kFailed;
  }
  std::setvbuf(file_, nullptr, _IOFBF, kWriteBuffer);
  return CreateResult::kCreated;
}

void OutputFile::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(formatted_.data(), formatted_.size(), format, args);
  va_end(args);
  if (length >= 0 && static_cast<size_t>(length) >= formatted_.size()) {
    formatted_.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(formatted_.data(), formatted_.size(), format, copy);
  }
  va_end(copy);
  if (length <= 0) return;
  translated_.clear();
  for (int i = 0; i < length; ++i) {
    if (formatted_[i] == '\n') translated_.push_back('\r');
    translated_.push_back(formatted_[i]);
  }
  std::fwrite(translated_.data(), 1, translated_.size(), file_);
}

void OutputFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace zelk

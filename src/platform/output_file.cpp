#include "platform/output_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelk {

OutputFile::OutputFile(std::unique_ptr<UnseenFile> file) : file_(std::move(file)) {
  if (file_ != nullptr) buffer_.resize(kBufferSize);
}

bool OutputFile::Create(const std::string& path) {
  Discard();
  failed_ = false;
  std::unique_ptr<UnseenFile> file = CreateUnseenFile(path);
  if (file == nullptr) return false;
  buffer_.resize(kBufferSize);
  file_ = std::move(file);
  return true;
}

bool OutputFile::Append(std::string_view text) {
  while (!text.empty() && !failed_) {
    if (text.front() == '\n') {
      if (buffer_.size() - used_ < 2 && !Flush()) break;
      buffer_[used_++] = '\r';
      buffer_[used_++] = '\n';
      text.remove_prefix(1);
      continue;
    }
    if (used_ == buffer_.size() && !Flush()) break;
    size_t line_end = text.find('\n');
    size_t run = std::min(std::min(line_end, text.size()), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), run);
    used_ += run;
    text.remove_prefix(run);
  }
  return !failed_;
}

bool OutputFile::AppendLine(std::string_view line) {
  if (failed_) return false;
  if (buffer_.size() - used_ < line.size() + 2) {
    Append(line);
    return Append("\n");
  }
  char* out = buffer_.data() + used_;
  if (!line.empty()) std::memcpy(out, line.data(), line.size());
  out[line.size()] = '\r';
  out[line.size() + 1] = '\n';
  used_ += line.size() + 2;
  return true;
}

bool OutputFile::Flush() {
  if (failed_) return false;
  if (used_ == 0) return true;
  if (file_ == nullptr || !file_->Write(std::string_view(buffer_.data(), used_))) failed_ = true;
  used_ = 0;
  return !failed_;
}

PublishResult OutputFile::Publish() {
  PublishResult result = PublishResult::kFailed;
  if (file_ != nullptr && Flush()) {
    if (file_->Close()) {
      result = file_->Publish();
    } else {
      failed_ = true;
    }
  }
  if (result != PublishResult::kPublished) {
    Discard();
  } else {
    file_.reset();
  }
  buffer_.clear();
  buffer_.shrink_to_fit();
  return result;
}

void OutputFile::Discard() {
  if (file_ != nullptr) file_->Discard();
  file_.reset();
  used_ = 0;
}

}  // namespace zelk

#include "platform/output_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelk {

OutputFile::OutputFile(LineEnds ends) {
  if (ends == LineEnds::kDos) {
    line_end_[0] = '\r';
    line_end_[1] = '\n';
    line_end_size_ = 2;
  }
}

OutputFile::OutputFile(std::unique_ptr<UnseenFile> file, LineEnds ends) : OutputFile(ends) {
  file_ = std::move(file);
  if (file_ != nullptr) TakeBuffer();
}

void OutputFile::TakeBuffer() {
  buffer_.resize(kBufferSize);
  room_ = buffer_.data();
  room_end_ = room_ + buffer_.size();
}

void OutputFile::DropBuffer() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  room_ = room_end_ = nullptr;
}

bool OutputFile::Create(const std::string& path) {
  Discard();
  failed_ = false;
  std::unique_ptr<UnseenFile> file = CreateUnseenFile(path);
  if (file == nullptr) return false;
  TakeBuffer();
  file_ = std::move(file);
  return true;
}

bool OutputFile::Append(std::string_view text) {
  while (!text.empty() && !failed_) {
    if (text.front() == '\n' && line_end_size_ == 2) {
      if (room_end_ - room_ < 2 && !Flush()) break;
      *room_++ = '\r';
      *room_++ = '\n';
      text.remove_prefix(1);
      continue;
    }
    if (room_ == room_end_ && !Flush()) break;
    size_t line_end = line_end_size_ == 2 ? text.find('\n') : text.size();
    size_t run = std::min({line_end, text.size(), static_cast<size_t>(room_end_ - room_)});
    std::memcpy(room_, text.data(), run);
    room_ += run;
    text.remove_prefix(run);
  }
  return !failed_;
}

bool OutputFile::AppendLine(std::string_view line) {
  if (failed_) return false;
  if (static_cast<size_t>(room_end_ - room_) < line.size() + line_end_size_) {
    Append(line);
    return Append("\n");
  }
  if (!line.empty()) std::memcpy(room_, line.data(), line.size());
  room_ += line.size();
  std::memcpy(room_, line_end_, line_end_size_);
  room_ += line_end_size_;
  return true;
}

void OutputFile::MakeLineRoom() {
  if (buffer_.empty()) {
    failed_ = true;  // not open: the lines go nowhere
    TakeBuffer();
  }
  Flush();
  room_ = buffer_.data();  // after a failed write, what the buffer held is dropped
}

bool OutputFile::Flush() {
  if (failed_) return false;
  if (file_ == nullptr) {
    failed_ = true;  // closed: nothing can be written
    return false;
  }
  const auto used = static_cast<size_t>(room_ - buffer_.data());
  if (used == 0) return true;
  if (!file_->Write(std::string_view(buffer_.data(), used))) failed_ = true;
  room_ = buffer_.data();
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
  DropBuffer();
  return result;
}

void OutputFile::Discard() {
  if (file_ != nullptr) file_->Discard();
  file_.reset();
  if (!buffer_.empty()) room_ = buffer_.data();
}

}  // namespace zelk

#include "platform/text_output.h"

#include <cstdarg>
#include <cstdio>

namespace zelk {

bool TextOutput::AppendLine(std::string_view line) {
  Append(line);
  return Append("\n");
}

void TextOutput::MakeLineRoom() {
  if (scratch_ == nullptr) scratch_ = std::make_unique<char[]>(kLineRoom + kMaxLineEnd);
  room_ = scratch_.get();
  room_end_ = room_ + kLineRoom + kMaxLineEnd;
}

void TextOutput::EndScratchLine(char* end) {
  AppendLine(std::string_view(scratch_.get(), static_cast<size_t>(end - scratch_.get())));
  room_ = scratch_.get();
}

bool TextOutput::Printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) length = 0;  // a format that the C library cannot write gives no text
  if (static_cast<size_t>(length) < sizeof small) {
    return Append(std::string_view(small, static_cast<size_t>(length)));
  }
  std::string large(static_cast<size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(large.data(), large.size(), format, args);
  va_end(args);
  return Append(std::string_view(large.data(), static_cast<size_t>(length)));
}

}  // namespace zelk

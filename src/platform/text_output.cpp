#include "platform/text_output.h"

#include <cstdarg>
#include <cstdio>

namespace zelk {

bool TextOutput::Printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  bool ok = true;
  if (length < 0) {
    // A format that the C library cannot write gives no text.
  } else if (static_cast<size_t>(length) < sizeof small) {
    ok = Append(std::string_view(small, static_cast<size_t>(length)));
  } else {
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, copy);
    ok = Append(std::string_view(large.data(), static_cast<size_t>(length)));
  }
  va_end(copy);
  return ok;
}

}  // namespace zelk

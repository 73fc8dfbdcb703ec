#include "input/tokens.h"

#include <algorithm>

#include "input/text_scanner.h"

namespace zelk {

namespace token_split {

void SplitFrom(std::string_view line, size_t pos, size_t number, size_t count, Tokens& tokens) {
  const char* p = line.data() + pos;
  const char* const end = line.data() + line.size();
  for (; number <= count; ++number) {
    while (p != end && IsCSpace(*p)) ++p;
    if (p == end) return;
    const char* const first = p;
    const char* const limit = p + std::min(kMaxTokenLength, static_cast<size_t>(end - p));
    while (p != limit && !IsCSpace(*p)) ++p;
    tokens.Set(number, std::string_view(first, static_cast<size_t>(p - first)));
    tokens.found = number;
  }
}

}  // namespace token_split

}  // namespace zelk

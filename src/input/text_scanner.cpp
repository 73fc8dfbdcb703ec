#include "input/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zelk {

float DecimalValue(const char* first, const char* last) {
  // std::from_chars rounds correctly, as strtof does, but takes no "+" and leaves the value
  // alone where strtof gives an infinity or a zero; there strtof reads the matched text, a
  // plain decimal number that it reads the same in every locale this program runs in (it
  // never changes the C locale).
  float number = 0;
  auto result = std::from_chars(*first == '+' ? first + 1 : first, last, number);
  if (result.ec != std::errc{} || result.ptr != last) {
    number = std::strtof(std::string(first, last).c_str(), nullptr);
  }
  return number;
}

bool TextScanner::ReadWord(size_t max_length, std::string_view* word) {
  const char* const first = SkipSpace();
  const char* const limit = first + std::min(max_length, static_cast<size_t>(end_ - first));
  const char* last = first;
  while (last != limit && !IsCSpace(*last)) ++last;
  if (last == first) return false;
  *word = std::string_view(first, static_cast<size_t>(last - first));
  pos_ = last;
  return true;
}

}  // namespace zelk

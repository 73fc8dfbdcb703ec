#pragma once

#include <string>

namespace zelk {

// Case changes of the letters a to z only; every other byte, also above 127, stays.
inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Upper-cases the first `count` characters of `text` (all of them by default).
inline void UpperCaseAscii(std::string& text, size_t count = std::string::npos) {
  // One bound, so that the compiler can change many characters at a time.
  const size_t length = text.size() < count ? text.size() : count;
  char* const data = text.data();
  for (size_t i = 0; i < length; ++i) data[i] = AsciiUpper(data[i]);
}

}  // namespace zelk

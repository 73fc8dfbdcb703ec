#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bytes/upper_case.h"

namespace zelk {

// Case changes of the letters a to z only; every other byte, also above 127, stays.
inline char AsciiUpper(char c) {
  return bytes::UpperByte(c);
}
inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `a` and `b` are equal but for the case of the letters a to z.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Upper-cases the `length` characters at `data` and returns how many come before the first
// NUL byte (`length` when there is none): one pass for what a C string of them would be.
inline size_t UpperCaseToNul(char* data, size_t length) {
  return bytes::UpperCaseToNul(data, length);
}

// Upper-cases the first `count` characters of `text` (all of them by default).
inline void UpperCaseAscii(std::string& text, size_t count = std::string::npos) {
  bytes::UpperCaseBytes(text.data(), text.size() < count ? text.size() : count);
}

// `text` with its letters a to z upper-cased.
inline std::string UpperCased(std::string_view text) {
  std::string upper(text);
  UpperCaseAscii(upper);
  return upper;
}

}  // namespace zelk

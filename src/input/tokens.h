#pragma once

#include <array>
#include <string_view>

namespace zelk {

inline constexpr size_t kMaxTokens = 9;
inline constexpr size_t kMaxTokenLength = 47;

// Up to nine blank-separated words of a line, numbered from 1; a word that the line does
// not have is empty. A run of more than 47 characters is cut, its rest being the next word.
struct Tokens {
  std::array<std::string_view, kMaxTokens + 1> token;  // token[0] is unused
  size_t found = 0;  // tokens 1 to `found` are there, the others empty

  std::string_view& operator[](size_t number) { return token[number]; }
  std::string_view operator[](size_t number) const { return token[number]; }
};

// Splits `line` into at most `count` words. The views point into `line`.
Tokens SplitTokens(std::string_view line, size_t count);

}  // namespace zelk

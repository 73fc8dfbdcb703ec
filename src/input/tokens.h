#pragma once

#include <array>
#include <string_view>

namespace zelk {

inline constexpr size_t kMaxTokens = 9;
inline constexpr size_t kMaxTokenLength = 47;

// Up to nine blank-separated words of a line, numbered from 1; a word that the line does
// not have is empty. A run of more than 47 characters is cut, its rest being the next word.
class Tokens {
 public:
  // Nine empty words.
  Tokens() { Clear(0); }

  std::string_view operator[](size_t number) const {
    return std::string_view(token_[number].data, token_[number].size);
  }
  void Set(size_t number, std::string_view word) { token_[number] = {word.data(), word.size()}; }

  size_t found = 0;  // tokens 1 to `found` are there, the others empty

 private:
  friend Tokens SplitTokens(std::string_view line, size_t count);

  // A word's place, left unset where the split makes every word it hands out.
  struct Word {
    const char* data;
    size_t size;
  };
  struct Unset {};

  explicit Tokens(Unset) {}
  // Empties token 0 and the tokens after `last`.
  void Clear(size_t last) {
    token_[0] = {nullptr, 0};
    for (size_t number = last + 1; number <= kMaxTokens; ++number) token_[number] = {nullptr, 0};
  }

  std::array<Word, kMaxTokens + 1> token_;  // token_[0] is unused
};

// Splits `line` into at most `count` words. The views point into `line`.
Tokens SplitTokens(std::string_view line, size_t count);

}  // namespace zelk

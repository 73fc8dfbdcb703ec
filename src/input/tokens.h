#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "bytes/byte_maps.h"
#include "input/layout_table.h"

namespace zelk {

// A line is split into as many words as the longest layout reads.
inline constexpr size_t kMaxTokens = kMostLayoutTokens;
inline constexpr size_t kMaxTokenLength = 47;

// Up to kMaxTokens blank-separated words of a line, numbered from 1; a word that the line does
// not have is empty. A run of more than 47 characters is cut, its rest being the next word.
class Tokens {
 public:
  // kMaxTokens empty words.
  Tokens() { Clear(0); }

  std::string_view operator[](size_t number) const {
    return std::string_view(token_[number].data, token_[number].size);
  }
  void Set(size_t number, std::string_view word) { token_[number] = {word.data(), word.size()}; }

  size_t found = 0;  // tokens 1 to `found` are there, the others empty

 private:
  friend inline Tokens SplitTokens(std::string_view line, uint64_t spaces, size_t count,
                                   uint32_t read);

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

namespace token_split {

inline constexpr size_t kMapLength = bytes::kSpaceMapLength;  // characters that one bit map covers

// The place of the lowest set bit. REQUIRES: bits != 0.
inline uint64_t LowestBit(uint64_t bits) {
#if defined(__GNUC__)
  return static_cast<uint64_t>(__builtin_ctzll(bits));  // no test for 0
#else
  return static_cast<uint64_t>(std::countr_zero(bits));
#endif
}

// Splits `line` from `pos` on, token `number` first, one character at a time, up to token
// `count`; sets `tokens.found` to the last token found.
void SplitFrom(std::string_view line, size_t pos, size_t number, size_t count, Tokens& tokens);

}  // namespace token_split

// The bit map of the white space of `line` that SplitTokens takes: bytes::SpaceBits of a line
// shorter than token_split::kMapLength, 0 for a longer one.
inline uint64_t LineSpaceBits(std::string_view line) {
  using token_split::kMapLength;
  return line.size() < kMapLength ? bytes::SpaceBits(line.data(), line.size()) : 0;
}

// Splits `line` into at most `count` words, `spaces` being LineSpaceBits(line), which a
// caller may have made along with other work on the line. The views point into `line`.
// Inline, so that a caller with a constant count gets the split of a short line unrolled.
// A caller that reads only some of the words found may name them in `read`, bit (1 << number)
// for word `number`: the others may then be left unset, and must not be read (words after
// the last one found are still empty).
inline Tokens SplitTokens(std::string_view line, uint64_t spaces, size_t count,
                          uint32_t read = ~uint32_t{0}) {
  using namespace token_split;
  count = std::min(count, kMaxTokens);
  // Only the words after the last one found are cleared.
  Tokens tokens{Tokens::Unset{}};
  if (line.size() >= kMapLength) {
    tokens.Clear(0);
    SplitFrom(line, 0, 1, count, tokens);
    return tokens;
  }
  // A line shorter than 64 characters as one bit map of its white space: a token starts at a
  // non-blank after a blank (or at the start of the line) and ends at the next blank, and the
  // map has blanks after the line, so starts and ends take turns.
  uint64_t starts = ~spaces & ((spaces << 1) | 1);
  uint64_t ends = spaces & ~((spaces << 1) | 1);
  // Each of the words found is at most as long as the line less a character and a blank for
  // each of the others: where that is no more than 47, none has to be cut, and their lengths
  // need no test. A line with too few words for that is split again with the tests.
  if (line.size() + 2 <= kMaxTokenLength + 2 * count) {
    uint64_t word_starts = starts, word_ends = ends;
    size_t number = 1;
    for (; number <= count && word_starts != 0; ++number) {
      if ((read >> number) & 1) {
        const uint64_t first = LowestBit(word_starts);
        const uint64_t size = LowestBit(word_ends) - first;
        tokens.Set(number, std::string_view(line.data() + first, size));
      }
      word_starts &= word_starts - 1;
      word_ends &= word_ends - 1;
    }
    const size_t found = number - 1;
    if (line.size() + 2 <= kMaxTokenLength + 2 * found) {
      tokens.found = found;
      tokens.Clear(found);
      return tokens;
    }
  }
  size_t number = 1;
  for (; number <= count && starts != 0; ++number) {
    const size_t first = LowestBit(starts);
    const size_t last = LowestBit(ends);
    if (last - first > kMaxTokenLength) {
      tokens.Clear(number - 1);
      tokens.found = number - 1;
      SplitFrom(line, first, number, count, tokens);
      return tokens;
    }
    tokens.Set(number, std::string_view(line.data() + first, last - first));
    starts &= starts - 1;
    ends &= ends - 1;
  }
  tokens.found = number - 1;
  tokens.Clear(tokens.found);
  return tokens;
}

// Splits `line` into at most `count` words. The views point into `line`.
inline Tokens SplitTokens(std::string_view line, size_t count) {
  return SplitTokens(line, LineSpaceBits(line), count);
}

}  // namespace zelk

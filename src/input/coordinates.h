#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/byte_maps.h"
#include "bytes/digits.h"
#include "bytes/loads.h"

namespace zelk {

// A word of at most three characters, as "%3s" leaves it, held in place.
class ShortWord {
 public:
  static constexpr size_t kCapacity = 3;

  // REQUIRES: word.size() <= kCapacity.
  ShortWord& operator=(std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) text_[i] = word[i];
    size_ = static_cast<uint8_t>(word.size());
    return *this;
  }
  // The first `size` of the characters `text`.
  // REQUIRES: size <= kCapacity.
  void Set(const char (&text)[kCapacity], size_t size) {
    std::memcpy(text_, text, kCapacity);
    size_ = static_cast<uint8_t>(size);
  }
  std::string_view view() const { return std::string_view(text_, size_); }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  // The single character `c`.
  void SetChar(char c) {
    text_[0] = c;
    size_ = 1;
  }
  // True when the word is the single character `c`.
  bool Is(char c) const { return size_ == 1 && text_[0] == c; }

  friend bool operator==(const ShortWord& word, std::string_view text) {
    return word.view() == text;
  }

 private:
  char text_[kCapacity] = {};
  uint8_t size_ = 0;
};

// The short form of a position read as one word of eight characters, the first in the lowest
// byte, for CoordinateParser::Parse, which is inline where a position is parsed.
namespace coordinate_word {

inline constexpr unsigned kShortFormDigits = 4;  // the most digits of a number in the short form

// True for the sizes of text that the short form reads as one word: four to eight characters.
inline bool ShortFormFits(size_t size) {
  return size >= 4 && size <= 8;
}

// `c`, or O for E and e. Without a branch: a position's last word is E or W at random.
inline char CharEAsO(char c) {
  // E and e are the only bytes that are "e" with the bit of the lower case set.
  const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(c));
  const uint32_t e_mask = 0u - static_cast<uint32_t>((byte | 0x20) == 'e');
  return static_cast<char>((byte & ~e_mask) | (uint32_t{'O'} & e_mask));
}

// The number of the `length` digits that begin at byte `first` of `word`.
// REQUIRES: 1 <= length <= kShortFormDigits, first + length <= 8, and those bytes are digits.
inline uint32_t DigitsInWord(uint64_t word, unsigned first, unsigned length) {
  return bytes::ShortDigitsValue(static_cast<uint32_t>(word >> (8 * first)), length);
}

// -number when `negate`, else `number`: the sign bit flipped, as negation flips it.
inline float Negated(float number, bool negate) {
  return std::bit_cast<float>(std::bit_cast<uint32_t>(number) ^ (uint32_t{negate} << 31));
}

}  // namespace coordinate_word

// Turns a position text such as 43N23E into a signed latitude and longitude (north and east
// positive) and prints it back as the coordinate text (43n23o) for messages. Only the exact
// words "S" and "W" make a value negative. The scan fields live on between calls: a scan that
// stops early leaves the fields it did not reach as the previous call left them.
struct CoordinateParser {
  // Parses the first 12 characters of `text` and sets latitude and longitude. Returns true
  // when the text gave both numbers and both words.
  [[gnu::always_inline]] bool Parse(std::string_view text) {
    if (ParseOneLetterForm(text)) {
      Finish();
      return true;
    }
    return ParseLonger(text);
  }

  // The coordinate text of the last Parse: the scan fields as they were before the words gave
  // their signs, written as printf writes "%1.0f%s%1.0f%s", in lower case (43n23o). Made only
  // when asked, as only a warning shows it.
  std::string CoordinateText() const;

  double latitude = 0;
  double longitude = 0;

  // Scan fields.
  float first_number = 0;
  float second_number = 0;
  ShortWord first_word;
  ShortWord second_word;

 private:
  // ParseCommonForm for a text of four to eight characters whose numbers have at most four
  // digits, read as one word at a time, without a branch on the lengths of its numbers and
  // words. False, changing nothing, for any other text.
  bool ParseShortForm(std::string_view text);
  // ParseShortForm for the commonest texts, which have one character after each number
  // (43N23O): its two characters found as the only bytes that are no digit. False, changing
  // nothing, for any other text.
  bool ParseOneLetterForm(std::string_view text);
  // Parse for every other text: the short form, the common form and the scan.
  bool ParseLonger(std::string_view text);
  // Parses the common form of a position, digits, one to three characters above "A", digits
  // and one to three such characters again (43N23O), filling the scan fields as the scan
  // does. False, changing nothing, for any other text.
  bool ParseCommonForm(std::string_view text);
  // Keeps the numbers for the coordinate text and sets latitude and longitude.
  void Finish() {
    using coordinate_word::Negated;
    written_first_ = first_number;
    written_second_ = second_number;
    // The words are S or N, W or E in turn at random: the signs are set without a branch.
    first_number = Negated(first_number, first_word.Is('S'));
    latitude = first_number;
    second_number = Negated(second_number, second_word.Is('W'));
    longitude = second_number;
  }

  // The number fields as the last Parse left them before the words gave their signs.
  float written_first_ = 0;
  float written_second_ = 0;
};

inline bool CoordinateParser::ParseOneLetterForm(std::string_view text) {
  using namespace coordinate_word;
  const size_t size = text.size();
  if (!ShortFormFits(size)) return false;
  const uint64_t word = bytes::LoadFourToEight(text.data(), size);
  const uint32_t others = ~bytes::HighBitMap(bytes::DigitBytes(word)) & ((uint32_t{1} << size) - 1);
  // The bytes that are no digit are the one that ends the first number and the last one.
  const uint32_t last_bit = uint32_t{1} << (size - 1);
  const auto split = static_cast<unsigned>(std::countr_zero(others));
  const unsigned second_digits = static_cast<unsigned>(size) - 2 - split;
  // (Where no byte is one, `split` is 32, and the shift takes a byte that the test refuses.)
  const char first = static_cast<char>(word >> (8 * (split & 7))), second = text[size - 1];
  const bool one_letter = (others == ((others & -others) | last_bit)) &
                          (split - 1 < kShortFormDigits) & (second_digits - 1 < kShortFormDigits) &
                          (static_cast<signed char>(first) > 'A') &
                          (static_cast<signed char>(second) > 'A');
  if (!one_letter) return false;
  first_number = static_cast<float>(DigitsInWord(word, 0, split));
  second_number = static_cast<float>(DigitsInWord(word, split + 1, second_digits));
  first_word.SetChar(CharEAsO(first));
  second_word.SetChar(CharEAsO(second));
  return true;
}

}  // namespace zelk

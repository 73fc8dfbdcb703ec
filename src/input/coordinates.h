#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
  // True when the word is the single character `c`.
  bool Is(char c) const { return size_ == 1 && text_[0] == c; }

  friend bool operator==(const ShortWord& word, std::string_view text) {
    return word.view() == text;
  }

 private:
  char text_[kCapacity] = {};
  uint8_t size_ = 0;
};

// Turns a position text such as 43N23E into a signed latitude and longitude (north and east
// positive) and prints it back as the coordinate text (43n23o) for messages. Only the exact
// words "S" and "W" make a value negative. The scan fields live on between calls: a scan that
// stops early leaves the fields it did not reach as the previous call left them.
struct CoordinateParser {
  // Parses the first 12 characters of `text` and sets latitude and longitude. Returns true
  // when the text gave both numbers and both words.
  bool Parse(std::string_view text);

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
  // Parses the common form of a position, digits, one to three characters above "A", digits
  // and one to three such characters again (43N23O), filling the scan fields as the scan
  // does. False, changing nothing, for any other text.
  bool ParseCommonForm(std::string_view text);
  // Keeps the numbers for the coordinate text and sets latitude and longitude.
  void Finish();

  // The number fields as the last Parse left them before the words gave their signs.
  float written_first_ = 0;
  float written_second_ = 0;
};

}  // namespace zelk

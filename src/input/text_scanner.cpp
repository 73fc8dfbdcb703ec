#include "input/text_scanner.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zelk {

namespace {
constexpr int64_t kSaturation = int64_t{1} << 40;
}

void TextScanner::SkipSpace() {
  while (pos_ < text_.size() && IsCSpace(text_[pos_])) ++pos_;
}

bool TextScanner::ReadInteger(int64_t* value) {
  SkipSpace();
  size_t i = pos_;
  bool negative = false;
  if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
  if (i >= text_.size() || !IsDigit(text_[i])) return false;
  int64_t magnitude = 0;
  for (; i < text_.size() && IsDigit(text_[i]); ++i) {
    magnitude = std::min(kSaturation, magnitude * 10 + (text_[i] - '0'));
  }
  pos_ = i;
  *value = negative ? -magnitude : magnitude;
  return true;
}

bool TextScanner::ReadFloat(float* value) {
  SkipSpace();
  size_t i = pos_;
  if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text_.size() && IsDigit(text_[i]); ++i) ++digits;
  if (i < text_.size() && text_[i] == '.') {
    for (++i; i < text_.size() && IsDigit(text_[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
    size_t e = i + 1;
    if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
    if (e < text_.size() && IsDigit(text_[e])) {
      for (i = e; i < text_.size() && IsDigit(text_[i]); ++i) {
      }
    }
  }
  // The matched text is a plain decimal number, which strtof reads the same in every locale
  // that this program runs in (it never changes the C locale).
  std::string number(text_.substr(pos_, i - pos_));
  *value = std::strtof(number.c_str(), nullptr);
  pos_ = i;
  return true;
}

bool TextScanner::ReadWord(size_t max_length, std::string_view* word) {
  SkipSpace();
  size_t end = pos_;
  while (end < text_.size() && end - pos_ < max_length && !IsCSpace(text_[end])) ++end;
  if (end == pos_) return false;
  *word = text_.substr(pos_, end - pos_);
  pos_ = end;
  return true;
}

}  // namespace zelk

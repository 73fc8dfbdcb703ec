#include "input/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zelk {

namespace {
constexpr int64_t kSaturation = int64_t{1} << 40;
// Integers up to 2^24 and powers of ten up to 10^10 are exact in single precision.
constexpr uint64_t kFastMantissa = uint64_t{1} << 24;
constexpr int kFastDecimals = 10;
constexpr float kFloatPowersOfTen[kFastDecimals + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
}  // namespace

void TextScanner::SkipSpace() {
  while (pos_ < text_.size() && IsCSpace(text_[pos_])) ++pos_;
}

bool TextScanner::ReadInteger(int64_t* value) {
  SkipSpace();
  const char* const data = text_.data();
  const char* const end = data + text_.size();
  const char* p = data + pos_;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || !IsDigit(*p)) return false;
  int64_t magnitude = 0;
  for (; p != end && IsDigit(*p); ++p) {
    magnitude = std::min(kSaturation, magnitude * 10 + (*p - '0'));
  }
  pos_ = static_cast<size_t>(p - data);
  *value = negative ? -magnitude : magnitude;
  return true;
}

bool TextScanner::ReadFloat(float* value) {
  SkipSpace();
  size_t i = pos_;
  bool negative = false;
  if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
  // The digits as one integer and the count of those after the point, while they fit.
  size_t digits = 0;
  uint64_t mantissa = 0;
  int decimals = 0;
  auto take = [&](char digit) {
    ++digits;
    if (mantissa <= kFastMantissa) mantissa = mantissa * 10 + static_cast<uint64_t>(digit - '0');
  };
  for (; i < text_.size() && IsDigit(text_[i]); ++i) take(text_[i]);
  if (i < text_.size() && text_[i] == '.') {
    for (++i; i < text_.size() && IsDigit(text_[i]); ++i, ++decimals) take(text_[i]);
  }
  if (digits == 0) return false;
  bool has_exponent = false;
  if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
    size_t e = i + 1;
    if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
    if (e < text_.size() && IsDigit(text_[e])) {
      has_exponent = true;
      for (i = e; i < text_.size() && IsDigit(text_[i]); ++i) {
      }
    }
  }
  float number = 0;
  if (!has_exponent && mantissa <= kFastMantissa && decimals <= kFastDecimals) {
    // Both the integer and the power of ten are exact in single precision, and one division
    // rounds correctly: the value strtof gives. A short number such as 3.5 or 14.005 takes
    // this way.
    number = static_cast<float>(mantissa) / kFloatPowersOfTen[decimals];
    if (negative) number = -number;
  } else {
    // std::from_chars rounds correctly, as strtof does, but takes no "+" and leaves the value
    // alone where strtof gives an infinity or a zero; there strtof reads the matched text, a
    // plain decimal number that it reads the same in every locale this program runs in (it
    // never changes the C locale).
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + i;
    auto result = std::from_chars(*first == '+' ? first + 1 : first, last, number);
    if (result.ec != std::errc{} || result.ptr != last) {
      number = std::strtof(std::string(first, last).c_str(), nullptr);
    }
  }
  *value = number;
  pos_ = i;
  return true;
}

bool TextScanner::ReadWord(size_t max_length, std::string_view* word) {
  const char* const data = text_.data();
  const char* const text_end = data + text_.size();
  const char* first = data + pos_;
  while (first != text_end && IsCSpace(*first)) ++first;
  const char* const limit = first + std::min(max_length, static_cast<size_t>(text_end - first));
  const char* last = first;
  while (last != limit && !IsCSpace(*last)) ++last;
  pos_ = static_cast<size_t>(first - data);
  if (last == first) return false;
  *word = std::string_view(first, static_cast<size_t>(last - first));
  pos_ = static_cast<size_t>(last - data);
  return true;
}

}  // namespace zelk

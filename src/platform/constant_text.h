#pragma once

#include <cstddef>
#include <string_view>

namespace zelk {

// A text made when the program is compiled, from literals and numbers that other tables give:
// a table of constant texts can hold a view of it, as it holds one of a literal.
template <size_t kSize>
struct ConstantText {
  char chars[kSize + 1] = {};  // closed by a NUL

  constexpr std::string_view view() const { return {chars, kSize}; }
};

// The literal as a ConstantText.
template <size_t kLiteralSize>
constexpr ConstantText<kLiteralSize - 1> TextOf(const char (&literal)[kLiteralSize]) {
  ConstantText<kLiteralSize - 1> text;
  for (size_t i = 0; i + 1 < kLiteralSize; ++i) text.chars[i] = literal[i];
  return text;
}

// The decimal digits of `number`, as "%d" writes it.
constexpr size_t DecimalDigits(unsigned number) {
  size_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// `kNumber` as "%d" writes it.
template <unsigned kNumber>
constexpr ConstantText<DecimalDigits(kNumber)> DecimalTextOf() {
  ConstantText<DecimalDigits(kNumber)> text;
  unsigned rest = kNumber;
  for (size_t i = DecimalDigits(kNumber); i > 0; --i, rest /= 10) {
    text.chars[i - 1] = static_cast<char>('0' + rest % 10);
  }
  return text;
}

// The texts one after the other.
template <size_t... kSizes>
constexpr ConstantText<(kSizes + ...)> JoinTexts(const ConstantText<kSizes>&... parts) {
  ConstantText<(kSizes + ...)> joined;
  size_t end = 0;
  const auto append = [&](std::string_view part) {
    for (char c : part) joined.chars[end++] = c;
  };
  (append(parts.view()), ...);
  return joined;
}

}  // namespace zelk

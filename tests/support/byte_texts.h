#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace zelk::testing {

// The texts that a byte primitive is tried on against its portable twin: for every length up to
// `longest`, every byte value at every place of a text of blanks, of lower-case letters, of
// digits and of bytes drawn at random; then `random_texts` texts of random lengths up to
// `longest`, drawn mostly from the bytes that the primitives treat apart (NUL, the controls,
// blank, digits, letters, CR, LF, bytes above 127). `check` is called with each.
template <typename Check>
void ForEachByteText(size_t longest, size_t random_texts, Check check) {
  static constexpr char kSpecial[] = {'\0', '\t', '\n', '\v',   '\f',   '\r',   ' ',    '0',
                                      '9',  '/',  ':',  'a',    'z',    '`',    '{',    'A',
                                      'Z',  'e',  'E',  '\x1f', '\x7f', '\x80', '\xe1', '\xff'};
  std::mt19937 random(20270105);
  const auto random_byte = [&] {
    const unsigned pick = random() % 64;
    return pick < sizeof kSpecial ? kSpecial[pick] : static_cast<char>(random() % 256);
  };
  std::string drawn;
  for (size_t i = 0; i < longest; ++i) drawn += random_byte();
  for (const std::string& background :
       {std::string(longest, ' '), std::string(longest, 'q'), std::string(longest, '5'), drawn}) {
    for (size_t length = 0; length <= longest; ++length) {
      std::string text = background.substr(0, length);
      check(text);
      for (size_t place = 0; place < length; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
          text[place] = static_cast<char>(byte);
          check(text);
        }
        text[place] = background[place];
      }
    }
  }
  for (size_t n = 0; n < random_texts; ++n) {
    std::string text(random() % (longest + 1), ' ');
    for (char& c : text) c = random_byte();
    check(text);
  }
}

// A copy of `text` in a block of its own size, so that AddressSanitizer sees a read past its end.
inline std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  auto copy = std::make_unique<char[]>(text.size());
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

}  // namespace zelk::testing

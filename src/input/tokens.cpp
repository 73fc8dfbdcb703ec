#include "input/tokens.h"

#include "input/text_scanner.h"

namespace zelk {

Tokens SplitTokens(std::string_view line, size_t count) {
  Tokens tokens;
  TextScanner scan(line);
  for (size_t number = 1; number <= count && number <= kMaxTokens; ++number) {
    if (!scan.ReadWord(kMaxTokenLength, &tokens[number])) break;
  }
  return tokens;
}

}  // namespace zelk

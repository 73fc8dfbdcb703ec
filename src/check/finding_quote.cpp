#include "check/finding_quote.h"

namespace zelk {

std::string Quotable(std::string_view line) {
  std::string quote(line);
  for (char& c : quote) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
  }
  return quote;
}

void PointAt(Finding& finding, std::string_view line, std::string_view token) {
  if (token.empty() || token.data() < line.data() ||
      token.data() + token.size() > line.data() + line.size()) {
    return;
  }
  finding.caret = static_cast<size_t>(token.data() - line.data());
  finding.caret_length = token.size();
}

void QuoteAt(Finding& finding, std::string_view line, std::string_view token) {
  finding.quote = Quotable(line);
  PointAt(finding, line, token);
}

}  // namespace zelk

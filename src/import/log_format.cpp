#include "import/log_format.h"

#include <string>

#include "platform/ascii_case.h"

namespace zelk {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view upper_prefix) {
  if (text.size() < upper_prefix.size()) return false;
  for (size_t i = 0; i < upper_prefix.size(); ++i) {
    if (AsciiUpper(text[i]) != upper_prefix[i]) return false;
  }
  return true;
}

bool HoldsCabrilloStart(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    if (StartsWithIgnoringCase(text.substr(start), "START-OF-LOG:")) return true;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return false;
}

}  // namespace

LogFormat DetectLogFormat(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t first = text.find_first_not_of(" \t\r\n");
  std::string_view start =
      first == std::string_view::npos ? std::string_view() : text.substr(first);
  if (StartsWithIgnoringCase(start, "<?XML") || StartsWithIgnoringCase(start, "<ADX")) {
    return LogFormat::kAdx;
  }
  if (HoldsCabrilloStart(text)) return LogFormat::kCabrillo;
  if (!start.empty() && start[0] == '<') return LogFormat::kAdi;
  std::string upper(text);
  UpperCaseAscii(upper);
  if (upper.find("<EOH>") != std::string::npos || upper.find("<EOR>") != std::string::npos) {
    return LogFormat::kAdi;
  }
  return LogFormat::kUnknown;
}

}  // namespace zelk

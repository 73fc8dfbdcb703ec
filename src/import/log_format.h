#pragma once

#include <string_view>

namespace zelk {

// The formats a logger's file can come in.
enum class LogFormat { kAdi, kAdx, kCabrillo, kUnknown };

// Recognises the format from the content, after a UTF-8 byte-order mark and leading blanks:
// XML (`<?xml` or `<ADX`) is ADX; a line that starts with START-OF-LOG: makes Cabrillo; text
// that starts with "<" or holds an <EOH> or <EOR> in any case is ADI; anything else is none.
LogFormat DetectLogFormat(std::string_view text);

}  // namespace zelk

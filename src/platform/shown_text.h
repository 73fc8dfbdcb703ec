#pragma once

#include <string>
#include <string_view>

namespace zelk {

// `text` as a message may show it on a terminal: every control byte (below 32 but the tab, and
// 127) becomes \xHH with two lower-case hex digits, so that a log cannot drive the terminal and
// a NUL does not cut the message; a backslash stays as it is, and every other byte too.
std::string ShownText(std::string_view text);

}  // namespace zelk

#pragma once

#include <optional>
#include <string>

namespace zelk {

// File names between the program and the Windows API's wide-character calls. The program
// holds names in the ANSI code page, as main's arguments and the C library's fopen have them
// on Windows.

// A name for the wide calls; a name that does not convert (or holds a NUL) gives an empty
// text, which no call accepts.
std::wstring WideName(const std::string& name);

// A name from the wide calls, or nothing when the ANSI code page cannot spell it.
std::optional<std::string> AnsiName(const std::wstring& name);

}  // namespace zelk

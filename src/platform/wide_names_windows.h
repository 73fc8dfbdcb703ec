#pragma once

#include <string>

namespace zelk {

// A file name for the Windows API's wide-character calls. The program holds names in the
// ANSI code page, as main's arguments and the C library's fopen have them on Windows; a name
// that does not convert gives an empty text, which no call accepts.
std::wstring WideName(const std::string& name);

}  // namespace zelk

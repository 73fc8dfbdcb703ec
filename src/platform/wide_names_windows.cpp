#include "platform/wide_names_windows.h"

#include <windows.h>

#include <climits>

namespace zelk {

std::wstring WideName(const std::string& name) {
  if (name.empty() || name.size() > INT_MAX) return {};
  const int length = static_cast<int>(name.size());
  int wide_length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
  if (wide_length <= 0) return {};
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(),
                          wide_length) != wide_length) {
    return {};
  }
  // A NUL inside the name would cut it short in every call.
  return wide.find(L'\0') == std::wstring::npos ? wide : std::wstring();
}

}  // namespace zelk

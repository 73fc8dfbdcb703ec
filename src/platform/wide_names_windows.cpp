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

std::optional<std::string> AnsiName(const std::wstring& name) {
  if (name.empty() || name.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(name.size());
  BOOL lossy = FALSE;
  int ansi_length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), length, nullptr,
                                        0, nullptr, &lossy);
  if (ansi_length <= 0 || lossy) return std::nullopt;
  std::string ansi(static_cast<size_t>(ansi_length), '\0');
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), length, ansi.data(),
                          ansi_length, nullptr, &lossy) != ansi_length ||
      lossy) {
    return std::nullopt;
  }
  return ansi;
}

}  // namespace zelk

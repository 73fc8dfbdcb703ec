// The Windows side of the output folder: a hidden folder beside the target, named by
// MoveFileExW without MOVEFILE_REPLACE_EXISTING, which fails when an entry of that name exists.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/output_folder.h"
#include "platform/wide_names_windows.h"

namespace zelk {

namespace {

constexpr int kHiddenAttempts = 100;
constexpr size_t kHiddenNamePrefix = 64;

bool NameTaken(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::string CreateHiddenFolder(const std::string& path) {
  size_t narrow_start = path.find_last_of("/\\");
  narrow_start = narrow_start != std::string::npos    ? narrow_start + 1
                 : path.size() >= 2 && path[1] == ':' ? 2
                                                      : 0;
  const std::string folder = path.substr(0, narrow_start);
  const std::string name = path.substr(narrow_start);
  const std::string stem = folder + "~" + name.substr(0, kHiddenNamePrefix) + "." +
                           std::to_string(GetCurrentProcessId()) + ".";
  for (int attempt = 0; attempt < kHiddenAttempts; ++attempt) {
    const std::string hidden = stem + std::to_string(attempt) + ".tmp";
    const std::wstring wide = WideName(hidden);
    if (wide.empty()) return "";
    if (CreateDirectoryW(wide.c_str(), nullptr)) {
      SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN);
      return hidden;
    }
    if (!NameTaken(GetLastError())) return "";
  }
  return "";
}

bool CreatePlainFolder(const std::string& path) {
  const std::wstring wide = WideName(path);
  return !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr);
}

PublishResult PublishHiddenFolder(const std::string& hidden, const std::string& path) {
  const std::wstring from = WideName(hidden);
  const std::wstring to = WideName(path);
  if (from.empty() || to.empty()) return PublishResult::kFailed;
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return NameTaken(GetLastError()) ? PublishResult::kExists : PublishResult::kFailed;
  }
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(to.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  }
  return PublishResult::kPublished;
}

void RemoveFolderTree(const std::string& path) {
  const std::wstring folder = WideName(path);
  if (folder.empty()) return;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring inner = folder + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (const std::optional<std::string> ansi = AnsiName(inner)) RemoveFolderTree(*ansi);
      } else {
        SetFileAttributesW(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(inner.c_str());
      }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace zelk

// The Windows side of looking at and reading the files a program is given. An entry is
// opened for its attributes alone (no access asked, which never waits, also on a pipe or a
// device), and a file's identity is its volume's serial number and its file index.

#include <windows.h>

#include <algorithm>

#include "platform/file_entry.h"
#include "platform/wide_names_windows.h"

namespace zelk {

namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000;
constexpr int64_t kFileTimeStepsPerSecond = 10000000;
constexpr DWORD kReadBlock = DWORD{1} << 24;

// Closes a handle when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::string ErrorWords(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "no such file";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return "permission denied";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "a symbolic-link loop";
    default:
      return "cannot be opened (Windows error " + std::to_string(error) + ")";
  }
}

std::string NotRegularWords(DWORD type) {
  if (type == FILE_TYPE_PIPE) return "not a regular file: a FIFO";
  if (type == FILE_TYPE_CHAR) return "not a regular file: a device";
  return "not a regular file";
}

HANDLE OpenEntry(const std::wstring& name, DWORD access) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int64_t UnixSeconds(const FILETIME& time) {
  const int64_t steps = static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                                             time.dwLowDateTime) -
                        kUnixEpochInFileTime;
  const int64_t seconds = steps / kFileTimeStepsPerSecond;
  return steps % kFileTimeStepsPerSecond < 0 ? seconds - 1 : seconds;
}

}  // namespace

FileEntry LookAtEntry(const std::string& path) {
  FileEntry entry;
  const std::wstring name = WideName(path);
  if (name.empty()) {
    entry.reason = "no such file";
    return entry;
  }
  const Handle handle(OpenEntry(name, 0));
  if (!handle.valid()) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const bool link =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.reason = link && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                       ? "a dangling symbolic link"
                       : ErrorWords(error);
    return entry;
  }
  const DWORD type = GetFileType(handle.get());
  if (type != FILE_TYPE_DISK) {
    entry.kind = EntryKind::kOther;
    entry.reason = NotRegularWords(type);
    return entry;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle.get(), &information)) {
    entry.reason = ErrorWords(GetLastError());
    return entry;
  }
  entry.device = information.dwVolumeSerialNumber;
  entry.inode =
      (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  entry.modified = UnixSeconds(information.ftLastWriteTime);
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    entry.kind = EntryKind::kFolder;
    return entry;
  }
  const Handle readable(OpenEntry(name, GENERIC_READ));
  if (!readable.valid()) {
    entry.reason = ErrorWords(GetLastError());
    return entry;
  }
  entry.kind = EntryKind::kFile;
  return entry;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& reason) {
  names.clear();
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(WideName(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;  // an empty folder (a drive's root)
    reason = ErrorWords(error);
    return false;
  }
  do {
    const std::wstring wide = found.cFileName;
    if (wide == L"." || wide == L"..") continue;
    // A name that the ANSI code page cannot spell is taken by its short name, which it can.
    std::optional<std::string> name = AnsiName(wide);
    if (!name && found.cAlternateFileName[0] != 0) name = AnsiName(found.cAlternateFileName);
    if (name) names.push_back(*name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return true;
}

bool ReadWholeRegularFile(const std::string& path, std::string& text, std::string& reason) {
  text.clear();
  const std::wstring name = WideName(path);
  const Handle file(name.empty() ? INVALID_HANDLE_VALUE : OpenEntry(name, GENERIC_READ));
  if (!file.valid()) {
    reason = name.empty() ? "no such file" : ErrorWords(GetLastError());
    return false;
  }
  const DWORD type = GetFileType(file.get());
  BY_HANDLE_FILE_INFORMATION information{};
  if (type != FILE_TYPE_DISK) {
    reason = NotRegularWords(type);
    return false;
  }
  if (GetFileInformationByHandle(file.get(), &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    reason = "a folder, not a file";
    return false;
  }
  LARGE_INTEGER size{};
  GetFileSizeEx(file.get(), &size);
  text.resize(static_cast<size_t>(std::max<LONGLONG>(size.QuadPart, 0)));
  size_t at = 0;
  for (;;) {
    if (at == text.size()) text.resize(at + kReadBlock);
    const DWORD room = static_cast<DWORD>(std::min<size_t>(text.size() - at, kReadBlock));
    DWORD got = 0;
    if (!ReadFile(file.get(), text.data() + at, room, &got, nullptr)) {
      text.clear();
      reason = "a read failed (Windows error " + std::to_string(GetLastError()) + ")";
      return false;
    }
    if (got == 0) break;
    at += got;
  }
  text.resize(at);
  return true;
}

}  // namespace zelk

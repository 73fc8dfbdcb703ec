// The Windows side of the output file: a temporary beside the target, created with CREATE_NEW
// so that no existing file is ever opened, and named by MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, which fails when an entry of that name exists.

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/output_file.h"
#include "platform/wide_names_windows.h"

namespace zelk {

namespace {

constexpr int kTemporaryAttempts = 100;
constexpr size_t kTemporaryNamePrefix = 64;  // keeps the temporary's name short
constexpr DWORD kLargestWrite = 1u << 30;
constexpr DWORD kLongestNameElsewhere = 255;  // when a volume does not say

bool NameTaken(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

class WindowsUnseenFile final : public UnseenFile {
 public:
  WindowsUnseenFile(HANDLE handle, std::wstring temporary, std::wstring target)
      : handle_(handle), temporary_(std::move(temporary)), target_(std::move(target)) {}
  WindowsUnseenFile(const WindowsUnseenFile&) = delete;
  WindowsUnseenFile& operator=(const WindowsUnseenFile&) = delete;
  ~WindowsUnseenFile() override { Discard(); }

  bool Write(std::string_view data) override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    while (!data.empty()) {
      DWORD chunk = data.size() < kLargestWrite ? static_cast<DWORD>(data.size()) : kLargestWrite;
      DWORD written = 0;
      if (!WriteFile(handle_, data.data(), chunk, &written, nullptr) || written == 0) return false;
      data.remove_prefix(written);
    }
    return true;
  }

  bool Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    bool flushed = FlushFileBuffers(handle_) != 0;
    bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    // The temporary is hidden while it is written; the published file is a plain new one.
    return flushed && closed && SetFileAttributesW(temporary_.c_str(), FILE_ATTRIBUTE_ARCHIVE);
  }

  PublishResult Publish() override {
    if (handle_ != INVALID_HANDLE_VALUE || published_ || removed_) return PublishResult::kFailed;
    if (MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) {
      published_ = true;
      return PublishResult::kPublished;
    }
    return NameTaken(GetLastError()) ? PublishResult::kExists : PublishResult::kFailed;
  }

  void Discard() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!published_ && !removed_) DeleteFileW(temporary_.c_str());
    removed_ = true;
  }

 private:
  HANDLE handle_;
  std::wstring temporary_;
  std::wstring target_;
  bool published_ = false;
  bool removed_ = false;
};

// Where the last part of `path` starts: after its last separator, else after a drive
// ("C:RESULT.TXT" is RESULT.TXT in drive C's current folder).
size_t NameStart(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  if (separator != std::wstring::npos) return separator + 1;
  const bool drive = path.size() >= 2 && path[1] == L':' &&
                     ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  return drive ? 2 : 0;
}

// The longest name that the volume of `folder` ("" for the current one) takes.
DWORD LongestNameIn(const std::wstring& folder) {
  HANDLE handle = CreateFileW((folder + L".").c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  DWORD longest = 0;
  if (handle != INVALID_HANDLE_VALUE) {
    if (!GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, &longest, nullptr, nullptr,
                                       0)) {
      longest = 0;
    }
    CloseHandle(handle);
  }
  return longest > 0 ? longest : kLongestNameElsewhere;
}

// True when a new file could take the name `path`: its last part is a name (not empty, as in
// "" or "OUT\\", and not "." or ".."), holds no character that Windows refuses in a name (a
// colon would name a stream of another file), is no longer than its volume allows, and the whole
// path fits in MAX_PATH (the program does not declare itself aware of longer paths). The
// temporary's name holds only a prefix of the name, so a name refused only when it is given
// would otherwise be found out after all the writing.
bool NameFits(const std::wstring& path, size_t name_start) {
  const std::wstring_view name = std::wstring_view(path).substr(name_start);
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    if (c < L' ' || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) {
      return false;
    }
  }
  std::wstring full(MAX_PATH, L'\0');
  const DWORD full_length = GetFullPathNameW(path.c_str(), MAX_PATH, full.data(), nullptr);
  if (full_length == 0 || full_length >= MAX_PATH) return false;
  return name.size() <= LongestNameIn(path.substr(0, name_start));
}

}  // namespace

std::unique_ptr<UnseenFile> CreateUnseenFile(const std::string& path, const UnseenFileOptions&) {
  const std::wstring target = WideName(path);
  if (target.empty()) return nullptr;
  const size_t name_start = NameStart(target);
  if (!NameFits(target, name_start)) return nullptr;
  const std::wstring stem = target.substr(0, name_start) + L"~" +
                            target.substr(name_start, kTemporaryNamePrefix) + L"." +
                            std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::wstring temporary = stem + std::to_wstring(attempt) + L".tmp";
    // CREATE_NEW never opens an existing file; the temporary is hidden until it is named.
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      return std::make_unique<WindowsUnseenFile>(handle, std::move(temporary), target);
    }
    if (!NameTaken(GetLastError())) return nullptr;
  }
  return nullptr;
}

void IgnoreFileSizeSignal() {}  // Windows has no such signal: a write that cannot go on fails

}  // namespace zelk

// The Windows side of the output file: a temporary beside the target, created with CREATE_NEW
// so that no existing file is ever opened, and named by MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, which fails when an entry of that name exists.

#include <windows.h>

#include <string>
#include <utility>

#include "platform/output_file.h"
#include "platform/wide_names_windows.h"

namespace zelk {

namespace {

constexpr int kTemporaryAttempts = 100;
constexpr size_t kTemporaryNamePrefix = 64;  // keeps the temporary's name short
constexpr DWORD kLargestWrite = 1u << 30;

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

}  // namespace

std::unique_ptr<UnseenFile> CreateUnseenFile(const std::string& path, const UnseenFileOptions&) {
  const std::wstring target = WideName(path);
  if (target.empty()) return nullptr;
  const size_t separator = path.find_last_of("/\\");
  const size_t name_start = separator == std::string::npos ? 0 : separator + 1;
  const std::string stem = path.substr(0, name_start) + "~" +
                           path.substr(name_start, kTemporaryNamePrefix) + "." +
                           std::to_string(GetCurrentProcessId()) + ".";
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::wstring temporary = WideName(stem + std::to_string(attempt) + ".tmp");
    if (temporary.empty()) return nullptr;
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

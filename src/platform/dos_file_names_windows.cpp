// The Windows side of MS-DOS file names. Windows itself would open a file under any spelling
// of its name and with either separator; the program still resolves each name to its spelling
// on disk, as the POSIX side does, so that both systems show and use the same names. An entry
// also answers to its short (8.3) name.

#include <windows.h>

#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/wide_names_windows.h"

namespace zelk {

namespace {

// One entry as a folder listing gives it. Closes the search when it goes.
class FolderSearch {
 public:
  explicit FolderSearch(const std::wstring& pattern)
      : handle_(FindFirstFileW(pattern.c_str(), &entry_)) {}
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;
  ~FolderSearch() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }

  bool found() const { return handle_ != INVALID_HANDLE_VALUE; }
  const WIN32_FIND_DATAW& entry() const { return entry_; }
  bool Next() { return FindNextFileW(handle_, &entry_) != 0; }

 private:
  WIN32_FIND_DATAW entry_{};
  HANDLE handle_;
};

}  // namespace

bool DosEntryExists(const std::string& path) {
  // The attributes of the entry itself; a link is not followed.
  const std::wstring name = WideName(path);
  if (name.empty() || GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  // Only the spelling on disk counts, as on a case-sensitive system.
  const size_t separator = name.find_last_of(L"/\\");
  const std::wstring last = separator == std::wstring::npos ? name : name.substr(separator + 1);
  if (last.empty() || last == L"." || last == L".." || last.back() == L':') return true;
  FolderSearch search(name);
  if (!search.found()) return true;  // there, but not listed: taken as written
  return last == search.entry().cFileName || last == search.entry().cAlternateFileName;
}

std::optional<std::string> FindDosEntry(const std::string& folder, const std::string& name) {
  const std::string wanted = UpperCased(name);
  FolderSearch search(WideName(folder + "*"));
  std::optional<std::string> best;
  for (bool more = search.found(); more; more = search.Next()) {
    const WIN32_FIND_DATAW& entry = search.entry();
    std::optional<std::string> long_name = AnsiName(entry.cFileName);
    std::optional<std::string> short_name = AnsiName(entry.cAlternateFileName);
    if (!long_name) continue;
    bool matches =
        UpperCased(*long_name) == wanted || (short_name && UpperCased(*short_name) == wanted);
    if (matches && (!best || *best > *long_name)) best = long_name;
  }
  return best;
}

}  // namespace zelk

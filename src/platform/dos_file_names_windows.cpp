// The Windows side of MS-DOS file names. Windows itself matches names without regard to case
// and takes both "\" and "/" between folders, so an entry that is not there under its own
// name is not there under any other spelling either.

#include <windows.h>

#include "platform/dos_file_names.h"
#include "platform/wide_names_windows.h"

namespace zelk {

bool DosEntryExists(const std::string& path) {
  // The attributes of the entry itself; a link is not followed.
  const std::wstring name = WideName(path);
  return !name.empty() && GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> FindDosEntry(const std::string&, const std::string&) {
  return std::nullopt;
}

}  // namespace zelk

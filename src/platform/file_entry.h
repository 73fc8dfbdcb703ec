#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// What a path names, links followed, for a program that reads files and folders it is given.
enum class EntryKind : uint8_t {
  kFile,        // a regular file that can be opened for reading
  kFolder,      // a folder
  kOther,       // a FIFO, a device or a socket: never opened
  kUnreadable,  // there, but the system refuses it, or a link that leads nowhere
};

// The entry at a path: what it is, which file it is, and when it was last changed.
struct FileEntry {
  EntryKind kind = EntryKind::kUnreadable;
  // The same file or folder, however reached, has the same identity.
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t modified = 0;  // whole seconds since 1970, rounded down
  std::string reason;    // kOther and kUnreadable: why it is not read, in a few words
};

// Looks at `path` without opening anything that could wait: "no such file",
// "permission denied", "a symbolic-link loop", "a dangling symbolic link",
// "not a regular file: a FIFO" (a device, a socket), or the system's own words.
FileEntry LookAtEntry(const std::string& path);

// The names of the entries of `folder` but "." and "..", in the byte order of their names:
// true. False, `reason` set, when the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& reason);

// Reads the whole regular file at `path` into `text`: true. False, `text` emptied and
// `reason` set, when it cannot be opened without waiting, is not a regular file or cannot be
// read. Throws std::bad_alloc or std::length_error, `text` left empty or partly read, when it
// does not fit in memory.
bool ReadWholeRegularFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace zelk

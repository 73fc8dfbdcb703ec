#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// One file that the judge is given, directly or inside a folder given.
struct InputFile {
  std::string path;      // as given, or the folder given and the names down to it, "/" apart
  int64_t modified = 0;  // modification time, whole seconds since 1970 (0 when unknown)
  std::string reason;    // why it cannot be read; empty when it can
};

// Every file that `paths` name: a file as it is, a folder read whole, recursively, each
// folder's entries in the byte order of their names. The paths are taken in their byte order,
// so the result depends on the set of paths only, never on the order they are given in.
// Links are followed. One file reached twice (a folder and a file in it, a link, a hard link:
// the same device and inode) is listed once, under the path that reaches it first; a folder
// reached twice is read once. What cannot be read is listed with its reason and no block:
// a missing path ("no such file"), one the system refuses ("permission denied"), a
// symbolic-link loop, a dangling link, a folder that holds itself through a link, a FIFO, a
// device or a socket ("not a regular file: ..."); nothing is ever opened in a way that could
// wait. Free of shared state.
std::vector<InputFile> CollectInputs(const std::vector<std::string>& paths);

// Reads the whole file at `path` into `text` (replacing what it held): true. False, with
// `reason` set in a few words and `text` emptied, when it cannot: not a regular file (never
// waits on a FIFO or a device), refused by the system, a failed read, or a file too big for
// the memory left ("too big to read into the memory left"). The whole file is held in memory, so a
// file of 1 GB needs 1 GB. Free of shared state: files may be read on several threads at once.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace zelk

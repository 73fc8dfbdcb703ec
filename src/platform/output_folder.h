#pragma once

#include <string>

#include "platform/output_file.h"

namespace zelk {

// A folder of output files that appears whole or not at all: it is made hidden beside its
// future name, filled, and given that name only when every file in it is complete, without
// ever replacing an entry. Whatever ends an OutputFolder that was not published (a failure, an
// exception, Discard, the destructor) removes the hidden folder and everything in it.
class OutputFolder {
 public:
  OutputFolder() = default;
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  ~OutputFolder() { Discard(); }

  // Makes the hidden folder that Publish() names `path` (a path for the system, as
  // ResolveDosFolder gives it; a "/" at its end is passed over). Returns false, making
  // nothing, when no folder could ever take that name (an empty last part, "." or "..", a name
  // too long for the file system) or when the folder that is to hold it is missing or refuses
  // a new entry.
  bool Create(const std::string& path);
  bool is_open() const { return !hidden_.empty(); }

  // Makes the folder `name` (a relative path, "/" between its parts) in the hidden folder.
  // REQUIRES: is_open().
  bool AddFolder(const std::string& name);
  // The path of `name` in the hidden folder, for the files made in it (an OutputFile with
  // LineEnds::kPlain, for the same bytes on every system). REQUIRES: is_open().
  std::string PathOf(const std::string& name) const { return hidden_ + "/" + name; }

  // Gives the hidden folder its name. On kExists or kFailed it is removed, and the object is
  // closed in every case.
  PublishResult Publish();
  // Removes the hidden folder and everything in it, unless it was published.
  void Discard();

 private:
  std::string hidden_;  // the hidden folder's path; empty when closed
  std::string path_;
};

// The system's side, one per platform (output_folder_posix.cpp, ...): makes a new hidden
// folder beside `path` and returns its path ("" when none can be made); makes a plain folder;
// names the folder `hidden` `path` without replacing an entry; removes `path` and all in it.
std::string CreateHiddenFolder(const std::string& path);
bool CreatePlainFolder(const std::string& path);
PublishResult PublishHiddenFolder(const std::string& hidden, const std::string& path);
void RemoveFolderTree(const std::string& path);

}  // namespace zelk

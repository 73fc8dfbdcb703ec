#pragma once

#include <string>

#include "platform/output_file.h"

namespace zelk {

// A new file for a library that writes a file by its name (SQLite does): made in a new
// hidden folder beside its future name, so that no one else knows of it, and given that name
// only when it is complete, without ever replacing an entry. Whatever ends a HiddenFile that
// was not published (a failure, Discard, the destructor) removes the hidden folder and all
// that the library left in it.
class HiddenFile {
 public:
  HiddenFile() = default;
  HiddenFile(const HiddenFile&) = delete;
  HiddenFile& operator=(const HiddenFile&) = delete;
  ~HiddenFile() { Discard(); }

  // Makes the hidden folder of the file that Publish() names `path` (a path for the system, as
  // ResolveDosFolder gives it). Returns false, making nothing, when no file could ever take
  // that name (an empty last part, "." or "..", a name too long for the file system) or when
  // the folder that is to hold it is missing or refuses a new entry.
  bool Create(const std::string& path);
  bool is_open() const { return !folder_.empty(); }
  // Where the library is to make the file; nothing is there yet. REQUIRES: is_open().
  const std::string& hidden_path() const { return hidden_; }

  // Gives the file at hidden_path() its name. REQUIRES: the library has closed it. The hidden
  // folder is removed, with the file unless the result is kPublished; the object is closed in
  // every case.
  PublishResult Publish();
  // Removes the hidden folder and all in it, unless the file was published.
  void Discard();

 private:
  std::string folder_;  // the hidden folder; empty when closed
  std::string hidden_;  // the file in it
  std::string path_;
};

}  // namespace zelk

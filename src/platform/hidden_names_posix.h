#pragma once

#include <cstdint>
#include <string>

namespace zelk {

// The folder and the last part of a path, as the POSIX side splits it: "a/b" is "a" and "b",
// "b" is "." and "b", "/b" is "/" and "b".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The hidden names that a file or folder to become `path` is made under, one after the other:
// ".NAME.xxxxxx.tmp" in the folder of `path`, NAME its last part cut to 64 characters (so that
// the name stays within NAME_MAX), xxxxxx a pseudo-random number seeded by the clock and the
// process. Next() gives "" once 100 names were given; a caller takes the first name that is
// free.
class HiddenNames {
 public:
  explicit HiddenNames(const std::string& path);
  std::string Next();

 private:
  std::string stem_;
  uint64_t seed_;
  int left_ = 100;
};

}  // namespace zelk

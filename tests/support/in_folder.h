#pragma once

#include <filesystem>
#include <string>

namespace zelk::testing {

// Makes `folder` the current folder for as long as the object lives, then goes back to the
// folder that was current before. A run reads and writes its files in the current folder.
class InFolder {
 public:
  explicit InFolder(const std::string& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace zelk::testing

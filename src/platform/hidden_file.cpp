#include "platform/hidden_file.h"

#include "platform/output_folder.h"

namespace zelk {

namespace {

constexpr char kHiddenName[] = "file";

}  // namespace

bool HiddenFile::Create(const std::string& path) {
  Discard();
  // A name that no file could take, or a folder that refuses new entries, ends here: the
  // system side is asked for an unseen file of that name first, as for any output file.
  if (CreateUnseenFile(path) == nullptr) return false;
  folder_ = CreateHiddenFolder(path);
  if (folder_.empty()) return false;
  hidden_ = folder_ + "/" + kHiddenName;
  path_ = path;
  return true;
}

PublishResult HiddenFile::Publish() {
  if (!is_open()) return PublishResult::kFailed;
  // The system side names a file as it names a folder, never replacing an entry.
  const PublishResult result = PublishHiddenFolder(hidden_, path_);
  Discard();
  return result;
}

void HiddenFile::Discard() {
  if (!folder_.empty()) RemoveFolderTree(folder_);
  folder_.clear();
  hidden_.clear();
  path_.clear();
}

}  // namespace zelk

#include "platform/output_folder.h"

#include <utility>

namespace zelk {

bool OutputFolder::Create(const std::string& path) {
  Discard();
  std::string target = path;
  while (target.size() > 1 && (target.back() == '/' || target.back() == '\\')) target.pop_back();
  // A name that no file could take (too long, "..") or a folder that refuses new entries ends
  // here, before any writing: the system side is asked for a file of that name, unseen.
  if (CreateUnseenFile(target) == nullptr) return false;
  std::string hidden = CreateHiddenFolder(target);
  if (hidden.empty()) return false;
  hidden_ = std::move(hidden);
  path_ = std::move(target);
  return true;
}

bool OutputFolder::AddFolder(const std::string& name) {
  return is_open() && CreatePlainFolder(PathOf(name));
}

PublishResult OutputFolder::Publish() {
  if (!is_open()) return PublishResult::kFailed;
  const PublishResult result = PublishHiddenFolder(hidden_, path_);
  if (result == PublishResult::kPublished) {
    hidden_.clear();
    path_.clear();
  } else {
    Discard();
  }
  return result;
}

void OutputFolder::Discard() {
  if (!hidden_.empty()) RemoveFolderTree(hidden_);
  hidden_.clear();
  path_.clear();
}

}  // namespace zelk

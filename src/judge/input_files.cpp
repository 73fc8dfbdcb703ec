#include "judge/input_files.h"

#include <algorithm>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/file_entry.h"

namespace zelk {

namespace {

constexpr char kFolderLoop[] = "a folder that holds itself through a link: not read again";

using Identity = std::pair<uint64_t, uint64_t>;  // device, inode

Identity IdentityOf(const FileEntry& entry) {
  return {entry.device, entry.inode};
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
  return folder + "/" + name;
}

// The walk over the paths given: what it has listed, and which files and folders it has met.
class InputWalk {
 public:
  // Lists what `path` names: a file, or everything in a folder.
  void Add(const std::string& path);
  std::vector<InputFile> Take() { return std::move(files_); }

 private:
  // A folder being listed: its entries, and the next one to look at.
  struct Folder {
    std::string path;
    Identity identity;
    std::vector<std::string> names;
    size_t next = 0;
  };

  // Lists the entry at `path`; a folder goes on the stack of folders being listed.
  void Look(const std::string& path);
  void Enter(const std::string& path, const FileEntry& entry);
  void List(const std::string& path, int64_t modified, std::string reason) {
    files_.push_back({path, modified, std::move(reason)});
  }

  std::vector<InputFile> files_;
  std::set<Identity> files_seen_;
  std::set<Identity> folders_seen_;
  std::set<Identity> folders_open_;
  std::vector<Folder> stack_;
};

void InputWalk::Add(const std::string& path) {
  Look(path);
  while (!stack_.empty()) {
    Folder& folder = stack_.back();
    if (folder.next == folder.names.size()) {
      folders_open_.erase(folder.identity);
      stack_.pop_back();
      continue;
    }
    // `folder` is not used after this: Look may push another.
    Look(Joined(folder.path, folder.names[folder.next++]));
  }
}

void InputWalk::Look(const std::string& path) {
  const FileEntry entry = LookAtEntry(path);
  switch (entry.kind) {
    case EntryKind::kFolder:
      Enter(path, entry);
      break;
    case EntryKind::kFile:
    case EntryKind::kOther:
      if (files_seen_.insert(IdentityOf(entry)).second) List(path, entry.modified, entry.reason);
      break;
    case EntryKind::kUnreadable:
      List(path, entry.modified, entry.reason);
      break;
  }
}

void InputWalk::Enter(const std::string& path, const FileEntry& entry) {
  const Identity identity = IdentityOf(entry);
  if (folders_open_.count(identity) != 0) {
    List(path, entry.modified, kFolderLoop);
    return;
  }
  if (!folders_seen_.insert(identity).second) return;
  Folder folder{path, identity, {}, 0};
  std::string reason;
  if (!ListFolder(path, folder.names, reason)) {
    List(path, entry.modified, std::move(reason));
    return;
  }
  folders_open_.insert(identity);
  stack_.push_back(std::move(folder));
}

}  // namespace

std::vector<InputFile> CollectInputs(const std::vector<std::string>& paths) {
  std::vector<std::string> sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  InputWalk walk;
  for (const std::string& path : sorted) walk.Add(path);
  return walk.Take();
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason) {
  try {
    return ReadWholeRegularFile(path, text, reason);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::string().swap(text);
  reason = "too big to read into the memory left";
  return false;
}

}  // namespace zelk

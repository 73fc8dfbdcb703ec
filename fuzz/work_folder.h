#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"

// A temporary folder that a target enters for each input and leaves again before it checks
// anything, so that libFuzzer's corpus folders stay relative to the folder it was started in.
// SetUp, called from LLVMFuzzerInitialize, makes the folder and, unless the command line says
// otherwise, sends libFuzzer's findings to the start folder (-artifact_prefix), also when a
// run fails inside the work folder. Get() gives the target's one work folder.
class WorkFolder {
 public:
  void SetUp(int* argc, char*** argv) {
    char start[PATH_MAX];
    FUZZ_CHECK(getcwd(start, sizeof start) != nullptr, "the start folder is known");
    start_ = start;
    path_ = "/tmp/zelk-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(path_.data()) != nullptr, "a temporary folder is made");

    bool has_prefix = false;
    for (int i = 0; i < *argc; ++i) {
      has_prefix = has_prefix || std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0;
      arguments_.push_back((*argv)[i]);
    }
    if (!has_prefix) {
      prefix_ = "-artifact_prefix=" + start_ + "/";
      arguments_.push_back(prefix_.data());
    }
    arguments_.push_back(nullptr);
    *argc = static_cast<int>(arguments_.size()) - 1;
    *argv = arguments_.data();
  }

  void Enter() const { FUZZ_CHECK(chdir(path_.c_str()) == 0, "the work folder is entered"); }
  void Leave() const { FUZZ_CHECK(chdir(start_.c_str()) == 0, "the start folder is entered"); }

  // From now on, the named files and the folder are removed when the target exits.
  void RemoveAtExit(std::vector<std::string> names) {
    names_ = std::move(names);
    std::atexit([] { Get().Remove(); });
  }

  // The target's one work folder.
  static WorkFolder& Get() {
    static WorkFolder folder;
    return folder;
  }

 private:
  void Remove() const {
    for (const std::string& name : names_) std::remove((path_ + "/" + name).c_str());
    rmdir(path_.c_str());
  }

  std::string start_;
  std::string path_;
  std::string prefix_;
  std::vector<char*> arguments_;
  std::vector<std::string> names_;
};

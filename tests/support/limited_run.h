#pragma once

#include <sys/resource.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zelk::testing {

// A limit that setrlimit sets for the program alone, such as {RLIMIT_FSIZE, 1024}.
struct ResourceLimit {
  int resource;
  rlim_t value;
};

// Runs the zelk binary in `folder` with `arguments` (no shell) under `limit`, with the
// console read through a pipe, so that no file of the folder holds it. A run ended by a
// signal gives 128 plus the signal's number as its exit code, as a shell reports it. With
// `kill_after` above zero, the run is killed (SIGKILL) once that time has passed.
ZelkRun RunZelkLimited(const std::string& folder, const std::vector<std::string>& arguments,
                       ResourceLimit limit,
                       std::chrono::microseconds kill_after = std::chrono::microseconds(0));

// Every entry of `folder`, hidden ones included: what a run left behind.
std::set<std::string> FolderEntries(const std::string& folder);

// Everything under `folder`, one line per entry in name order: "name/" for a folder,
// "name -> target" for a symbolic link (never followed), "name: content" for a file; to
// show that a run changed nothing of the user's.
std::string FolderSnapshot(const std::string& folder);

}  // namespace zelk::testing

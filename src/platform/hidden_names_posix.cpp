#include "platform/hidden_names_posix.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace zelk {

namespace {
constexpr size_t kHiddenNamePrefix = 64;
}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

HiddenNames::HiddenNames(const std::string& path)
    : stem_(FolderOf(path) + "/." + NameOf(path).substr(0, kHiddenNamePrefix) + ".") {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  seed_ = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32);
}

std::string HiddenNames::Next() {
  if (left_ == 0) return "";
  --left_;
  seed_ = seed_ * 6364136223846793005u + 1442695040888963407u;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%06x.tmp", static_cast<unsigned>(seed_ >> 40));
  return stem_ + suffix;
}

}  // namespace zelk

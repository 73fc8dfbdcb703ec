// The folders of src/ are layers: a file may include its own folder and the folders below
// its own, never one above it or a peer. A new folder must be given its place here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace zelk {
namespace {

namespace fs = std::filesystem;

// Folder -> layer; a higher layer may include a lower one.
const std::map<std::string, int> kLayers = {
    {"bytes", -1},   {"platform", 0}, {"contest", 0},  {"tables", 0}, {"input", 1},
    {"settings", 2}, {"scoring", 3},  {"report", 4},   {"run", 5},    {"front", 5},
    {"check", 6},    {"import", 6},   {"cabrillo", 6}, {"judge", 6},
};

TEST(LayersTest, IncludesPointDownOnly) {
  const fs::path src = fs::path(ZELK_SOURCE_DIR) / "src";
  const std::regex include_line(R"(^\s*#\s*include\s+"([a-z_]+)/[^"]+")");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = entry.path().parent_path().filename().string();
    auto own = kLayers.find(folder);
    ASSERT_NE(own, kLayers.end()) << "src/" << folder << " has no layer";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string target = match[1];
      auto other = kLayers.find(target);
      ASSERT_NE(other, kLayers.end()) << entry.path() << ":" << number << " includes " << target;
      EXPECT_TRUE(target == folder || other->second < own->second)
          << entry.path().lexically_relative(src) << ":" << number << " includes " << target
          << "/, which is not below " << folder << "/";
    }
  }
  EXPECT_GT(files, 0);
}

// What the processor offers (its vector instructions, its byte order) is asked in the byte
// primitives alone, where each fast form has its portable twin beside it: a file elsewhere
// that asks would have a path that the portable build never runs.
TEST(LayersTest, ProcessorIsAskedInTheBytesFolderOnly) {
  const fs::path src = fs::path(ZELK_SOURCE_DIR) / "src";
  const std::regex processor(R"(__SSE|__AVX|__ARM_NEON|intrin\.h|std::endian)");
  int asking = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const bool bytes = entry.path().parent_path().filename() == "bytes";
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!std::regex_search(line, processor)) continue;
      ++asking;
      EXPECT_TRUE(bytes) << entry.path().lexically_relative(src) << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(asking, 0) << "the byte primitives ask the processor somewhere";
}

}  // namespace
}  // namespace zelk

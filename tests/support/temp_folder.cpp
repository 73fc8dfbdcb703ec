#include "support/temp_folder.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelk::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelk-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(File(name), std::ios::binary);
  out << content;
}

std::string TempFolder::Read(const std::string& name) const {
  return ReadFile(File(name));
}

bool TempFolder::Exists(const std::string& name) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(File(name), ignored));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

ZelkRun RunProgram(const std::string& binary, const std::string& folder,
                   const std::string& arguments_line) {
  std::string console_file = folder + "/.console";
  std::string command = "cd '" + folder + "' && '" + binary + "' " + arguments_line + " > '" +
                        console_file + "' 2>&1 < /dev/null";
  int status = std::system(command.c_str());
  ZelkRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.console = ReadFile(console_file);
  std::remove(console_file.c_str());
  return run;
}

ZelkRun RunZelk(const std::string& folder, const std::string& arguments_line) {
  return RunProgram(ZELK_BINARY, folder, arguments_line);
}

std::string WithoutElapsedTime(const std::string& console) {
  static constexpr char kLabel[] = "Elapsed time: ";
  std::string result = console;
  size_t label = result.find(kLabel);
  size_t digits = label + sizeof kLabel - 1;
  auto is_digit = [&](size_t i) {
    return i < result.size() && result[i] >= '0' && result[i] <= '9';
  };
  if (label != std::string::npos && is_digit(digits) && is_digit(digits + 1) &&
      digits + 2 < result.size() && result[digits + 2] == ':' && is_digit(digits + 3) &&
      is_digit(digits + 4)) {
    result.replace(digits, 5, "MM:SS");
  }
  return result;
}

}  // namespace zelk::testing

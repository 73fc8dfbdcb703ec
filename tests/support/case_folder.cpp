#include "support/case_folder.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace zelk::testing {

std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string WithoutFinalLineEnds(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

SplitRun RunProgramSplit(const std::string& binary, const std::string& folder,
                         const std::string& arguments_line, const std::string& before) {
  TempFolder capture;
  std::string command = "cd '" + folder + "' && " + before + "'" + binary + "' " + arguments_line +
                        " > '" + capture.File("out") + "' 2> '" + capture.File("err") +
                        "' < /dev/null";
  int status = std::system(command.c_str());
  SplitRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = capture.Read("out");
  run.err = capture.Read("err");
  return run;
}

}  // namespace zelk::testing

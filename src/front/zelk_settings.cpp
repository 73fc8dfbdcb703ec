#include "front/zelk_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "settings/command_line.h"
#include "settings/config_file.h"

namespace zelk {

void ReadZelkSettings(const ProgramArguments& arguments, ZelkSettings& zelk) {
  std::vector<const char*> words = {"zelk"};
  for (const std::string& word : arguments.zelk_settings) words.push_back(word.c_str());
  ReadCommandLine(static_cast<int>(words.size()), words.data(), zelk.settings, zelk.marks,
                  zelk.coordinates);
  ReadConfigFile(kConfigFileName, zelk.marks, zelk.settings, zelk.coordinates);
}

std::vector<std::string> LogNames(const ProgramArguments& arguments, const ZelkSettings& zelk) {
  std::vector<std::string> names;
  const bool input_given = zelk.marks.test(FindSettingByLetter('I'));
  if (input_given || arguments.operands.empty()) names.push_back(zelk.settings.input_file);
  names.insert(names.end(), arguments.operands.begin(), arguments.operands.end());
  return names;
}

std::string WhyUnreadable(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "a folder, not a file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) {
    std::fclose(file);
    return "";
  }
  const int why = errno;
  if (why == ENOENT) return "no such file";
  if (why == EACCES) return "permission denied";
  return std::strerror(why);
}

}  // namespace zelk

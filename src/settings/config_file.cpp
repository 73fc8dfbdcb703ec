#include "settings/config_file.h"

#include <string>

#include "input/line_reader.h"
#include "input/tokens.h"
#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

namespace {

constexpr size_t kUpperCasedLength = 75;
constexpr size_t kKeyWord = 2;  // "I" is word 1
constexpr size_t kConfigWords = kKeyWord + kMostValueWords;

void ApplyLine(const Tokens& words, const CommandLineMarks& marks, RunSettings& settings,
               CoordinateParser& coordinates) {
  size_t row = FindSettingByKey(words[kKeyWord]);
  if (row == kNoSetting || marks.test(row)) return;
  const Setting& setting = kSettings[row];
  std::string value;
  for (size_t i = 1; i <= setting.words; ++i) value += words[kKeyWord + i];
  setting.apply(value, settings, coordinates);
}

}  // namespace

void ReadConfigFile(const std::string& path, const CommandLineMarks& marks, RunSettings& settings,
                    CoordinateParser& coordinates) {
  DosTextReader file;
  if (!file.Open(ResolveDosPath(path))) return;
  LineReader reader(file);
  while (!reader.at_end()) {
    reader.ReadLine();
    std::string& line = reader.mutable_line();
    UpperCaseAscii(line, kUpperCasedLength);
    std::string_view text(line.c_str());
    if (text.size() < 2 || text[0] != 'I' || text[1] != ' ') continue;
    ApplyLine(SplitTokens(text, kConfigWords), marks, settings, coordinates);
  }
}

}  // namespace zelk

#include "run/config_file.h"

#include <string>

#include "input/line_reader.h"
#include "input/tokens.h"
#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"
#include "run/command_line.h"

namespace zelk {

namespace {

constexpr size_t kUpperCasedLength = 75;
constexpr size_t kConfigWords = 6;

void ApplyLine(const Tokens& words, const CommandLineMarks& marks, RunSettings& settings,
               CoordinateParser& coordinates) {
  std::string_view key = words[2];
  std::string_view value = words[3];
  if (key == "LOGTYPE") {
    if (marks.L == 0) SetLogType(value, settings);
  } else if (key == "QTH") {
    if (marks.Q == 0) {
      std::string position;
      for (size_t i = 3; i <= kConfigWords; ++i) position += words[i];
      SetOwnPosition(position, settings, coordinates);
    }
  } else if (key == "TIME") {
    if (marks.T == 0) SetTimeOffset(value, settings);
  } else if (key == "ZELK") {
    if (marks.R == 0) settings.special_alias = value;
  } else if (key == "CALL") {
    if (marks.C == 0) settings.own_call = value;
  } else if (key == "INPUT") {
    if (marks.I == 0) settings.input_file = value;
  } else if (key == "OUTPUT") {
    if (marks.O == 0) settings.output_file = value;
  }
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

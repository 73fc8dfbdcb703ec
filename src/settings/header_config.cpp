#include "settings/header_config.h"

#include <optional>

#include "input/line_reader.h"
#include "input/text_scanner.h"
#include "platform/ascii_case.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

namespace {

constexpr size_t kUpperCasedLength = 75;  // as zelk's configuration reader

// A header line read so far: a line that the reader cut goes on in its value.
struct HeaderLine {
  const HeaderTag* row;
  int32_t line_number;
  std::string value;
};

// The header line that `line` starts, when it is one: "I", a blank, and a tag of
// HeaderTags() as the second word, as zelk sees it upper-cased.
std::optional<HeaderLine> StartHeaderLine(std::string_view line, int32_t line_number) {
  std::string upper(line);
  UpperCaseAscii(upper, kUpperCasedLength);
  if (upper.size() < 2 || upper[0] != 'I' || upper[1] != ' ') return std::nullopt;
  size_t key_start = 1;
  while (key_start < upper.size() && IsCSpace(upper[key_start])) ++key_start;
  size_t key_end = key_start;
  while (key_end < upper.size() && !IsCSpace(upper[key_end])) ++key_end;
  const HeaderTag* row =
      FindHeaderTag(std::string_view(upper).substr(key_start, key_end - key_start));
  if (row == nullptr) return std::nullopt;
  return HeaderLine{row, line_number, std::string(line.substr(key_end))};
}

// Takes the value of `line` into `header` unless the command line gave the tag.
void Apply(const HeaderLine& line, const HeaderMarks& marks, CabrilloHeader& header,
           std::vector<HeaderConfigProblem>& problems) {
  if (marks.test(HeaderTagIndex(*line.row))) return;
  std::string why;
  if (ValidHeaderValue(*line.row, line.value, &why)) {
    SetHeaderValue(header, *line.row, line.value);
  } else {
    problems.push_back({line.line_number, line.row->tag, std::move(why)});
  }
}

}  // namespace

std::vector<HeaderConfigProblem> ReadHeaderConfig(const std::string& path, const HeaderMarks& marks,
                                                  CabrilloHeader& header) {
  std::vector<HeaderConfigProblem> problems;
  DosTextReader file;
  if (!file.Open(ResolveDosPath(path))) return problems;
  LineReader reader(file);
  std::optional<HeaderLine> open;  // a header line that the next piece may go on
  bool goes_on = false;            // the last piece was cut at the longest line, with no NUL
  while (!reader.at_end()) {
    const int32_t before = reader.line_number();
    reader.ReadLine();
    const std::string_view line = reader.line();
    const bool rest_of_line = goes_on && reader.line_number() == before;
    goes_on = reader.text().size() == kMaxLineLength && line.size() == kMaxLineLength;
    if (open && rest_of_line) {
      open->value += line;
      continue;
    }
    if (open) Apply(*open, marks, header, problems);
    open = StartHeaderLine(line, reader.line_number());
  }
  if (open) Apply(*open, marks, header, problems);
  return problems;
}

}  // namespace zelk

#include "check/log_lines.h"

#include "input/line_reader.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

bool ForEachLogLine(const std::string& name,
                    const std::function<void(int32_t number, std::span<char> line)>& visit) {
  DosTextReader file;
  if (!file.Open(ResolveDosPath(name))) return false;
  LineReader reader(file);
  reader.set_line_number(1);
  while (!reader.at_end()) {
    reader.ReadLine();
    const std::span<char> line = reader.text();
    if (reader.at_end() && (line.empty() || line[0] == '\0')) break;  // as the log reader ends
    visit(reader.line_number(), line);
  }
  return true;
}

}  // namespace zelk

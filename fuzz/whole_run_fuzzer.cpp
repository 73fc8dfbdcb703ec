// Runs the whole conversion in-process on a fuzzed log, in a temporary folder of its own:
// the first byte picks the log type (/l:0 to one past the layout table's last; the two ends
// are none), the rest is ZELK.IN. Every run ends with the signature line and an exit code of 0
// to 4 (never 1 or 2: the tables are set up and the log is there), leaves the log as it was,
// and creates no file but the output, which is there, whole, exactly when the run succeeds.
// The skip list names as many lines as the statistics count.

#include <dirent.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "input/layout_table.h"
#include "run/run.h"
#include "work_folder.h"

namespace {

constexpr char kLog[] = "ZELK.IN";
constexpr char kOutput[] = "ZELK.OUT";
constexpr char kConsoleEnd[] = "\nZELK log maker v1.1\n";
constexpr char kOutputEnd[] = "ZELK log maker v1.1\r\n";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string ReadWhole(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  DIR* folder = opendir(".");
  FUZZ_CHECK(folder != nullptr, "the run folder can be listed");
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.insert(entry->d_name);
    }
  }
  closedir(folder);
  return names;
}

// The number of entries ("  12, ") of the console's skip list, and the count of skipped lines
// that the statistics give; -1 when the statistics line is missing.
void CountSkipped(const std::string& console, long* listed, long* counted) {
  static constexpr char kListStart[] = "Skip because of invalid data. Line(s):\n";
  static constexpr char kListEnd[] = "Printing log to ";
  static constexpr char kStatistics[] = "Skipped lines ";
  *listed = 0;
  const size_t start = console.find(kListStart);
  if (start != std::string::npos) {
    const size_t end = console.find(kListEnd, start);
    for (size_t at = console.find(", ", start); at < end; at = console.find(", ", at + 2)) {
      ++*listed;
    }
  }
  const size_t statistics = console.rfind(kStatistics);
  *counted = statistics == std::string::npos
                 ? -1
                 : std::strtol(console.c_str() + statistics + sizeof kStatistics - 1, nullptr, 10);
}

zelk::DosMoment FixedClock() {
  return {2001, 3, 15, 12, 0, 0, 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WorkFolder::Get().SetUp(argc, argv);
  WorkFolder::Get().RemoveAtExit({kLog, kOutput});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string log(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string log_type = "/l:" + std::to_string(data[0] % (zelk::kLayoutCount + 2));
  const char* argv[] = {"zelk", log_type.c_str(), nullptr};

  WorkFolder::Get().Enter();
  {
    std::ofstream out(kLog, std::ios::binary | std::ios::trunc);
    out << log;
  }
  char* console_text = nullptr;
  size_t console_size = 0;
  std::FILE* console = open_memstream(&console_text, &console_size);
  FUZZ_CHECK(console != nullptr, "the console stream opens");
  int exit_code = -1;
  {
    zelk::Run run({console, FixedClock});
    exit_code = run.Execute(2, argv);
  }
  std::fclose(console);
  const std::string console_lines(console_text, console_size);
  free(console_text);
  const std::string log_after = ReadWhole(kLog);
  std::set<std::string> entries = FolderEntries();
  const bool written = entries.erase(kOutput) == 1;
  const std::string output = written ? ReadWhole(kOutput) : "";
  const bool removed = !written || std::remove(kOutput) == 0;
  WorkFolder::Get().Leave();

  FUZZ_CHECK(exit_code == 0 || exit_code == 3 || exit_code == 4,
             "the exit code is one of 0 to 4, and neither 1 nor 2");
  long listed = 0, counted = 0;
  CountSkipped(console_lines, &listed, &counted);
  FUZZ_CHECK(listed == counted, "the skip list names as many lines as are counted skipped");
  FUZZ_CHECK(EndsWith(console_lines, kConsoleEnd), "the console ends with the signature line");
  FUZZ_CHECK(log_after == log, "the log is left as it was");
  FUZZ_CHECK(entries == std::set<std::string>{kLog}, "no file but the output appears");
  FUZZ_CHECK(written == (exit_code == 0), "the output exists exactly when the run succeeds");
  FUZZ_CHECK(!written || EndsWith(output, kOutputEnd), "the output ends with its signature");
  FUZZ_CHECK(removed, "the output is removed for the next input");
  return 0;
}

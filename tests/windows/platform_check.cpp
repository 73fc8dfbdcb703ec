// Checks of the platform layer's Windows side, run under Wine by .ci/windows: the output file
// takes its name only when whole and never replaces an entry, leaves no temporary behind, and
// file names match without regard to case with either separator. Prints each failed check and
// ends with exit code 1 when any failed.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/dos_file_names.h"
#include "platform/output_file.h"
#include "platform/system_clock.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A fresh, empty folder for one check; the folder name is relative to the current folder.
fs::path FreshFolder(const std::string& name) {
  fs::remove_all(name);
  fs::create_directory(name);
  return name;
}

void CheckPublish() {
  fs::path folder = FreshFolder("publish");
  zelk::OutputFile file;
  Check(file.Create("publish\\ZELK.OUT"), "an output file is created");
  Check(file.Append("one\ntwo\n"), "the text is taken");
  Check(!fs::exists(folder / "ZELK.OUT"), "the output file has no name before it is whole");
  Check(file.Publish() == zelk::PublishResult::kPublished, "the whole file is published");
  Check(Read(folder / "ZELK.OUT") == "one\r\ntwo\r\n", "the file holds the text with CR LF");
  Check(Names(folder) == std::set<std::string>{"ZELK.OUT"}, "no temporary is left");
  DWORD attributes = GetFileAttributesW((folder / "ZELK.OUT").wstring().c_str());
  Check(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) == 0,
        "the published file is not hidden");
}

void CheckNeverReplaces() {
  fs::path folder = FreshFolder("exists");
  zelk::OutputFile file;
  Check(file.Create("exists/ZELK.OUT"), "an output file is created");
  file.Append("new\n");
  // A file of that name that appears meanwhile, in any case, wins.
  Write(folder / "zelk.out", "old\r\n");
  Check(file.Publish() == zelk::PublishResult::kExists, "an existing file is reported");
  Check(Read(folder / "zelk.out") == "old\r\n", "the existing file is left as it was");
  Check(Names(folder) == std::set<std::string>{"zelk.out"}, "no temporary is left");
}

void CheckDiscard() {
  fs::path folder = FreshFolder("discard");
  {
    zelk::OutputFile file;
    Check(file.Create("discard/ZELK.OUT"), "an output file is created");
    file.Append("cut\n");
    Check(file.Flush(), "the buffer is written");
  }  // ends unpublished
  Check(Names(folder).empty(), "an unpublished file leaves nothing behind");
  zelk::OutputFile missing;
  Check(!missing.Create("discard\\no such folder\\ZELK.OUT"), "a missing folder is refused");
  Check(Names(folder).empty(), "a refused file leaves nothing behind");
}

// A name that no file could take is refused before anything is written, also when the part
// that the temporary's name holds is fine.
void CheckNamesNoFileCanTake() {
  fs::path folder = FreshFolder("refused");
  const std::string names[] = {
      "",
      "refused\\",
      "refused/.",
      "refused\\..",
      "refused\\" + std::string(256, 'A'),
      "refused\\" + std::string(70, 'A') + "?.OUT",
      "refused\\" + std::string(70, 'A') + ":STREAM",
      "refused\\" + std::string(230, 'C'),  // the whole path longer than MAX_PATH
  };
  for (const std::string& name : names) {
    zelk::OutputFile file;
    Check(!file.Create(name), ("a name no file can take is refused: " + name).c_str());
  }
  Check(Names(folder).empty(), "a refused name leaves nothing behind");
}

void CheckFileNames() {
  fs::path folder = FreshFolder("Names");
  fs::create_directory(folder / "Logs");
  Write(folder / "Logs" / "Contest.Log", "x");
  Check(zelk::DosPathExists("NAMES\\LOGS\\CONTEST.LOG"), "upper case and backslashes match");
  Check(zelk::DosPathExists("names/logs/contest.log"), "lower case and slashes match");
  Check(zelk::DosPathExists("Names\\logs/CONTEST.log"), "mixed separators match");
  Check(!zelk::DosPathExists("names\\logs\\other.log"), "a missing name is missing");
  Check(zelk::ResolveDosPath("NAMES\\logs\\contest.LOG") == "Names/Logs/Contest.Log",
        "a name resolves to its spelling on disk");
  Check(zelk::ResolveDosFolder("names\\logs\\RESULT.TXT") == "Names/Logs/RESULT.TXT",
        "a new file keeps its name as written in the resolved folder");
}

void CheckClock() {
  zelk::DosMoment now = zelk::ReadSystemClock();
  Check(now.year >= 2000 && now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31,
        "the clock gives a date");
  Check(now.hours < 24 && now.minutes < 60 && now.seconds < 62 && now.hundredths < 100,
        "the clock gives a time of day");
}

}  // namespace

int main() {
  fs::path work =
      fs::temp_directory_path() / ("zelk-platform-check-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::current_path(work);
  CheckPublish();
  CheckNeverReplaces();
  CheckDiscard();
  CheckNamesNoFileCanTake();
  CheckFileNames();
  CheckClock();
  fs::current_path(work.parent_path());
  fs::remove_all(work);
  std::printf("%s\n", failures == 0 ? "every check of the Windows platform side passed"
                                    : "some checks of the Windows platform side failed");
  return failures == 0 ? 0 : 1;
}

// Runs the real zelk binary on hostile input, one row of the table per case: logs of binary
// junk, cut or enormous lines, logs and output names that are folders, links or FIFOs,
// configuration files of junk, every option with a value that is empty, 100 KB long, not a
// number, negative or too large. Each row gives the exit code, the console (exact, with "[...]"
// standing for any text where it would be megabytes long) and the one file that the run may
// create. Every other entry of the folder, files, folders and links alike, must come out as it
// went in. Where a row names an equivalent clean run, its console and output file must be the
// same byte for byte.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunZelk;
using testing::TempFolder;
using testing::WithoutElapsedTime;

// One entry that a case puts into the run's folder.
struct Entry {
  enum Kind { kFile, kFolder, kLink, kFifo, kUnreadable } kind = kFile;
  std::string name;
  std::string content;  // a file's bytes; a link's target
};

// A run with the same console and output file as a case.
struct Equivalent {
  std::string log;
  std::string args;
};

struct Case {
  std::string name;
  std::vector<Entry> entries;
  std::string args;
  int exit_code = 0;
  std::string console;  // exact; "[...]" matches any text
  std::string output;   // the file the run creates, relative to the folder; "" for none
  std::optional<Equivalent> same_as;
  // Runs while zelk runs; the FIFO row feeds the log through it and makes the output's name.
  std::function<void(const TempFolder&)> during_run;
  std::vector<Entry> made_during_run;  // entries that `during_run` adds, which must stay so
};

constexpr char kLine[] = "3.5 15-03-2001 12:04 I2XYZ 599 599 334 45N9E\n";
constexpr char kSecondLine[] = "3.5 15-03-2001 12:05 I2XYZ 599 599 335 45N9E\n";
// A line cut by a NUL byte, and a line of NUL bytes only.
constexpr char kNulLines[] = "3.5 15-03-2001 12:05 I2\0XYZ 599 599 335 45N9E\n\0\0\n";
constexpr char kSignature[] = "ZELK log maker v1.1\r\n";
const std::string kLog = kLine;

std::string Reading(const std::string& name) {
  return "\nZELK log maker v1.1\n\nReading " + name + " file...\n";
}
std::string Printing(const std::string& name) {
  return "Printing log to " + name + " file...\n";
}
std::string Statistics(int skipped) {
  return "Skipped lines " + std::to_string(skipped) +
         ", warnings 0.\nElapsed time: MM:SS\n\nZELK log maker v1.1\n";
}
std::string PlainRun(const std::string& output = "ZELK.OUT") {
  return Reading("ZELK.IN") + Printing(output) + Statistics(0);
}
std::string SkipList(const std::string& lines) {
  return "Skip because of invalid data. Line(s):\n" + lines;
}
std::string Missing(const std::string& log) {
  return Reading(log) + "File " + log + " cannot be found.\n" + Statistics(0);
}
std::string Refused(const std::string& output) {
  return Reading("ZELK.IN") + Printing(output) + "File " + output +
         " already exist. Please choise other filename.\n" + Statistics(0);
}
std::string Unopened(const std::string& output) {
  return Reading("ZELK.IN") + Printing(output) + "Unable to open " + output + " file.\n" +
         Statistics(0);
}

Entry File(const std::string& name, const std::string& content) {
  return {Entry::kFile, name, content};
}
Entry Log(const std::string& content) {
  return File("ZELK.IN", content);
}

std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Bytes(int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c) text.push_back(static_cast<char>(c));
  return text;
}

// Opens the FIFO `path` for writing once zelk has opened it for reading, writes `log` and
// creates `output` with `content` before it closes the FIFO, so the name appears mid-run.
void FeedFifo(const std::string& path, const std::string& log, const std::string& output,
              const std::string& content) {
  int fd = -1;
  for (int tries = 0; tries < 1000 && fd < 0; ++tries) {
    fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(fd, 0) << "zelk never opened the FIFO";
  EXPECT_EQ(write(fd, log.data(), log.size()), static_cast<ssize_t>(log.size()));
  std::FILE* made = std::fopen(output.c_str(), "wx");
  EXPECT_NE(made, nullptr);
  if (made != nullptr) {
    std::fputs(content.c_str(), made);
    std::fclose(made);
  }
  close(fd);
}

Case Row(std::string name, std::vector<Entry> entries, std::string args, int exit_code,
         std::string console, std::string output, std::optional<Equivalent> same_as = {}) {
  Case row;
  row.name = std::move(name);
  row.entries = std::move(entries);
  row.args = std::move(args);
  row.exit_code = exit_code;
  row.console = std::move(console);
  row.output = std::move(output);
  row.same_as = std::move(same_as);
  return row;
}

// A line is read in pieces of at most 230 characters, each checked as a line of its own.
constexpr int kLinePiece = 230;
constexpr int kTenMegabytePieces = (10 * 1024 * 1024 + kLinePiece - 1) / kLinePiece;

// Every case, one row each.
std::vector<Case> Cases() {
  const std::string big(100 * 1024, '9');
  const std::string ten_megabytes(10 * 1024 * 1024, 'X');
  const Equivalent plain{kLog, ""};
  std::vector<Case> cases = {
      // The log's bytes.
      Row("EmptyLog", {Log("")}, "", 0, PlainRun(), "ZELK.OUT", Equivalent{"", ""}),
      Row("OnlyCarriageReturns", {Log("\r\r\r\r")}, "", 0, PlainRun(), "ZELK.OUT",
          Equivalent{"", ""}),
      Row("OnlyLineFeeds", {Log("\n\n\n\n")}, "", 0, PlainRun(), "ZELK.OUT", Equivalent{"", ""}),
      Row("CrLfLineEnds", {Log("3.5 15-03-2001 12:04 I2XYZ 599 599 334 45N9E\r\n")}, "", 0,
          PlainRun(), "ZELK.OUT", plain),
      Row("CtrlZEndsTheLog", {Log(kLog + "\x1a" + kSecondLine + "junk\n")}, "", 0, PlainRun(),
          "ZELK.OUT", plain),
      Row("CtrlZInALine", {Log(std::string(kLine).substr(0, 10) + "\x1a" + kSecondLine)}, "", 0,
          Reading("ZELK.IN") + SkipList("  1, \n") + Printing("ZELK.OUT") + Statistics(1),
          "ZELK.OUT"),
      Row("NulBytes", {Log(kLog + std::string(kNulLines, sizeof kNulLines - 1))}, "", 0,
          Reading("ZELK.IN") + SkipList("  2,   3, \n") + Printing("ZELK.OUT") + Statistics(2),
          "ZELK.OUT"),
      Row("TenMegabyteLine", {Log(kLog + ten_megabytes + "\n" + kSecondLine)}, "", 0,
          Reading("ZELK.IN") + SkipList("  2,   2,[...]") + Printing("ZELK.OUT") +
              Statistics(kTenMegabytePieces),
          "ZELK.OUT"),
      Row("HundredThousandTokens", {Log(kLog + Repeated("7 ", 100000) + "\n")}, "", 0,
          Reading("ZELK.IN") + SkipList("  2,[...]") + Printing("ZELK.OUT") +
              Statistics((200000 + kLinePiece - 1) / kLinePiece),
          "ZELK.OUT"),
      Row("BytesAbove127",
          {Log(Bytes(128, 255) + "\n3.5 15-03-2001 12:04 " + Bytes(128, 147) +
               " 599 599 334 45N9E\n")},
          "", 0, Reading("ZELK.IN") + SkipList("  1, \n") + Printing("ZELK.OUT") + Statistics(1),
          "ZELK.OUT"),
      Row("Utf8Text",
          {Log("; Grüße, 73 de Øystein\n\xef\xbb\xbf" + kLog +
               "3.5 15-03-2001 12:05 I2XYZ\xc3\xa9 599 599 335 45N9E\n")},
          "", 0,
          Reading("ZELK.IN") + SkipList("  1,   2, \n") + Printing("ZELK.OUT") + Statistics(2),
          "ZELK.OUT"),
      Row("Tabs", {Log("3.5\t15-03-2001\t12:04\tI2XYZ\t599\t599\t334\t45N9E\t\n")}, "", 0,
          PlainRun(), "ZELK.OUT", plain),

      // The log's kind.
      Row("LogIsAFolder", {{Entry::kFolder, "ZELK.IN", ""}}, "", 2, Missing("ZELK.IN"), ""),
      Row("LogIsADanglingLink", {{Entry::kLink, "ZELK.IN", "nothere"}}, "", 2, Missing("ZELK.IN"),
          ""),
      Row("LogIsUnreadable", {{Entry::kUnreadable, "ZELK.IN", kLog}}, "", 2, Missing("ZELK.IN"),
          ""),
      Row("LogInAFolderWithBackslash",
          {{Entry::kFolder, "logs", ""}, File("logs/contest.log", kLog)}, "'/i:logs\\contest.log'",
          0, Reading("LOGS\\CONTEST.LOG") + Printing("ZELK.OUT") + Statistics(0), "ZELK.OUT"),

      // The output's name.
      Row("OutputInAMissingFolder", {Log(kLog)}, "/o:nope/x.out", 3, Unopened("NOPE/X.OUT"), ""),
      Row("OutputInAMissingFolderWithBackslash", {Log(kLog)}, "'/o:nope\\x.out'", 3,
          Unopened("NOPE\\X.OUT"), ""),
      Row("OutputInAFolderWithBackslash", {Log(kLog), {Entry::kFolder, "out", ""}},
          "'/o:out\\result.txt'", 0, PlainRun("OUT\\RESULT.TXT"), "out/RESULT.TXT"),
      Row("OutputIsAFolder", {Log(kLog), {Entry::kFolder, "ZELK.OUT", ""}}, "", 3,
          Refused("ZELK.OUT"), ""),
      Row("OutputIsALinkToAFile",
          {Log(kLog), File("victim.txt", "mine\n"), {Entry::kLink, "ZELK.OUT", "victim.txt"}}, "",
          3, Refused("ZELK.OUT"), ""),
      Row("OutputIsADanglingLink", {Log(kLog), {Entry::kLink, "ZELK.OUT", "nothere"}}, "", 3,
          Refused("ZELK.OUT"), ""),

      // The configuration file.
      Row("ConfigurationOfJunk",
          {Log(kLog),
           File("RORERO.CFG", Bytes(27, 255) + "\n" + Bytes(0, 25) +
                                  "\nI\nI \nI LOGTYPE\nI QTH 1 2\nI TIME X\n\x1aI CALL X\n")},
          "", 0, PlainRun(), "ZELK.OUT", plain),
      Row("ConfigurationWithATenMegabyteLine",
          {Log(kLog), File("RORERO.CFG", "I OUTPUT " + ten_megabytes + "\nI OUTPUT RESULT.TXT\n")},
          "", 0, PlainRun("RESULT.TXT"), "RESULT.TXT"),
  };

  // The log comes through a FIFO, and the output's name appears while zelk reads it.
  Case fifo = Row("OutputAppearsDuringTheRun", {{Entry::kFifo, "ZELK.IN", ""}}, "", 3,
                  Refused("ZELK.OUT"), "");
  fifo.during_run = [](const TempFolder& folder) {
    FeedFifo(folder.File("ZELK.IN"), kLog, folder.File("ZELK.OUT"), "mine\n");
  };
  fifo.made_during_run = {File("ZELK.OUT", "mine\n")};
  cases.push_back(fifo);

  // Every option with an empty, 100 KB, non-numeric, negative and overflowing value. An empty
  // value is no option at all; a value that gives no setting leaves the run as it was.
  const std::string overflow = "99999999999999999999";
  struct OptionRow {
    const char* name;
    std::string args;
    int exit_code;
    std::string console;
    std::string output;
    bool plain_output;
  };
  const std::vector<OptionRow> options = {
      {"Call", "/c:", 0, PlainRun(), "ZELK.OUT", true},
      {"CallLong", "/c:" + big, 0, PlainRun(), "ZELK.OUT", false},
      {"CallText", "/c:n0call", 0, PlainRun(), "ZELK.OUT", false},
      {"CallNegative", "/c:-5", 0, PlainRun(), "ZELK.OUT", false},
      {"CallOverflow", "/c:" + overflow, 0, PlainRun(), "ZELK.OUT", false},
      {"Input", "/i:", 0, PlainRun(), "ZELK.OUT", true},
      {"InputLong", "/i:" + big, 2, Missing(big), "", false},
      {"InputText", "/i:abc", 2, Missing("ABC"), "", false},
      {"InputNegative", "/i:-5", 2, Missing("-5"), "", false},
      {"InputOverflow", "/i:" + overflow, 2, Missing(overflow), "", false},
      {"LogType", "/l:", 0, PlainRun(), "ZELK.OUT", true},
      {"LogTypeLong", "/l:" + big, 0, PlainRun(), "ZELK.OUT", true},
      {"LogTypeText", "/l:abc", 0, PlainRun(), "ZELK.OUT", true},
      {"LogTypeNegative", "/l:-5", 0,
       Reading("ZELK.IN") + SkipList("  1, \n") + Printing("ZELK.OUT") + Statistics(1), "ZELK.OUT",
       false},
      {"LogTypeOverflow", "/l:" + overflow, 0, PlainRun(), "ZELK.OUT", true},
      {"Output", "/o:", 0, PlainRun(), "ZELK.OUT", true},
      {"OutputLong", "/o:" + big, 3, Unopened(big), "", false},
      {"OutputText", "/o:abc", 0, PlainRun("ABC"), "ABC", false},
      {"OutputNegative", "/o:-5", 0, PlainRun("-5"), "-5", false},
      {"OutputOverflow", "/o:" + overflow, 0, PlainRun(overflow), overflow, false},
      {"Position", "/q:", 0, PlainRun(), "ZELK.OUT", true},
      {"PositionLong", "/q:" + big, 0, PlainRun(), "ZELK.OUT", true},
      {"PositionText", "/q:abc", 0, PlainRun(), "ZELK.OUT", true},
      {"PositionNegative", "/q:-5n5e", 0, PlainRun(), "ZELK.OUT", true},
      {"PositionOverflow", "/q:" + overflow + "N" + overflow + "E", 0, PlainRun(), "ZELK.OUT",
       true},
      {"Alias", "/r:", 0, PlainRun(), "ZELK.OUT", true},
      {"AliasLong", "/r:" + big, 0, PlainRun(), "ZELK.OUT", true},
      {"AliasText", "/r:abc", 0, PlainRun(), "ZELK.OUT", true},
      {"AliasNegative", "/r:-5", 0, PlainRun(), "ZELK.OUT", true},
      {"AliasOverflow", "/r:" + overflow, 0, PlainRun(), "ZELK.OUT", true},
      {"Time", "/t:", 0, PlainRun(), "ZELK.OUT", true},
      {"TimeLong", "/t:" + big, 0, PlainRun(), "ZELK.OUT", false},
      {"TimeText", "/t:abc", 0, PlainRun(), "ZELK.OUT", true},
      {"TimeNegative", "/t:-5", 0, PlainRun(), "ZELK.OUT", false},
      {"TimeOverflow", "/t:" + overflow, 0, PlainRun(), "ZELK.OUT", false},
  };
  for (const OptionRow& row : options) {
    cases.push_back(Row(std::string("Option") + row.name, {Log(kLog)}, "'" + row.args + "'",
                        row.exit_code, row.console, row.output,
                        row.plain_output ? std::optional<Equivalent>(plain) : std::nullopt));
  }
  return cases;
}

// Whether `text` matches `pattern`, in which each "[...]" stands for any text.
bool Matches(std::string_view pattern, std::string_view text) {
  static constexpr std::string_view kAny = "[...]";
  const size_t any = pattern.find(kAny);
  if (any == std::string_view::npos) return pattern == text;
  if (text.substr(0, any) != pattern.substr(0, any)) return false;
  const std::string_view rest = pattern.substr(any + kAny.size());
  for (size_t from = any; from <= text.size(); ++from) {
    if (Matches(rest, text.substr(from))) return true;
  }
  return false;
}

// A text for a failure message: whole, or its start and end when it is long.
std::string Shortened(const std::string& text) {
  if (text.size() < 4000) return text;
  return text.substr(0, 1000) + "\n[" + std::to_string(text.size() - 2000) + " bytes]\n" +
         text.substr(text.size() - 1000);
}

// Everything in `folder`, without following links: a file's bytes, a link's target, and the
// kind of each folder and FIFO, by path below `folder`. The console capture is left out.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (name == ".console") continue;
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      entries[name] = "folder";
    } else if (fs::is_fifo(status)) {
      entries[name] = "fifo";
    } else {
      entries[name] = "file " + std::to_string(static_cast<int>(status.permissions())) + " " +
                      ReadFile(entry.path().string());
    }
  }
  return entries;
}

void Make(const TempFolder& folder, const Entry& entry) {
  const std::string path = folder.File(entry.name);
  switch (entry.kind) {
    case Entry::kFile:
      folder.Write(entry.name, entry.content);
      break;
    case Entry::kUnreadable:
      folder.Write(entry.name, entry.content);
      fs::permissions(path, fs::perms::none);
      break;
    case Entry::kFolder:
      fs::create_directory(path);
      break;
    case Entry::kLink:
      fs::create_symlink(entry.content, path);
      break;
    case Entry::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
  }
}

// The console and the output of an equivalent run.
testing::ZelkRun RunEquivalent(const Equivalent& equivalent, std::string* output) {
  TempFolder folder;
  folder.Write("ZELK.IN", equivalent.log);
  testing::ZelkRun run = RunZelk(folder.path(), equivalent.args);
  *output = folder.Read("ZELK.OUT");
  return run;
}

// Root reads every file: the rows with an unreadable file run zelk as the user nobody
// (setpriv), in a folder that nobody may write.
constexpr char kAsNobody[] = "--reuid=65534 --regid=65534 --clear-groups";

bool NeedsAnotherUser(const Case& row) {
  return geteuid() == 0 && std::any_of(row.entries.begin(), row.entries.end(),
                                       [](const Entry& e) { return e.kind == Entry::kUnreadable; });
}

void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

testing::ZelkRun RunRow(const Case& row, const TempFolder& folder) {
  if (!NeedsAnotherUser(row)) return RunZelk(folder.path(), row.args);
  return testing::RunProgram("setpriv", folder.path(),
                             std::string(kAsNobody) + " '" + ZELK_BINARY + "' " + row.args);
}

class HostileInput : public ::testing::TestWithParam<Case> {};

TEST_P(HostileInput, EndsAsDocumentedAndLeavesTheUsersFiles) {
  const Case& row = GetParam();
  if (NeedsAnotherUser(row) && std::system((std::string("setpriv ") + kAsNobody + " test -x '" +
                                            ZELK_BINARY + "' 2>/dev/null")
                                               .c_str()) != 0) {
    GTEST_SKIP() << "running as root, and zelk cannot be run as another user to test this row";
  }
  TempFolder folder;
  for (const Entry& entry : row.entries) Make(folder, entry);
  if (NeedsAnotherUser(row)) fs::permissions(folder.path(), fs::perms::all);
  std::map<std::string, std::string> expected = Snapshot(folder.path());

  testing::ZelkRun run;
  if (row.during_run) {
    std::thread zelk([&] { run = RunRow(row, folder); });
    row.during_run(folder);
    zelk.join();
    for (const Entry& entry : row.made_during_run) {
      expected[entry.name] =
          "file " +
          std::to_string(static_cast<int>(fs::status(folder.File(entry.name)).permissions())) +
          " " + entry.content;
    }
  } else {
    run = RunRow(row, folder);
  }

  EXPECT_EQ(run.exit_code, row.exit_code);
  const std::string console = WithoutElapsedTime(run.console);
  EXPECT_TRUE(Matches(row.console, console)) << "console:\n"
                                             << Shortened(console) << "\nexpected:\n"
                                             << Shortened(row.console);

  std::map<std::string, std::string> after = Snapshot(folder.path());
  std::string output;
  if (!row.output.empty()) {
    ASSERT_EQ(after.count(row.output), 1u) << row.output << " was not written";
    output = folder.Read(row.output);
    EXPECT_TRUE(
        output.size() >= sizeof kSignature - 1 &&
        output.compare(output.size() - (sizeof kSignature - 1), std::string::npos, kSignature) == 0)
        << row.output << " does not end with the signature";
    after.erase(row.output);
  }
  EXPECT_EQ(after, expected) << "the run changed the folder beyond its output";

  if (row.same_as) {
    std::string equivalent_output;
    testing::ZelkRun equivalent = RunEquivalent(*row.same_as, &equivalent_output);
    EXPECT_EQ(console, WithoutElapsedTime(equivalent.console));
    EXPECT_EQ(output, equivalent_output);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInput, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelk

#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/limited_run.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::FolderEntries;
using testing::TempFolder;

// What a staged file was asked to do.
struct StagedLog {
  std::string bytes;
  std::vector<size_t> writes;  // the size of each Write call
  bool closed = false;
  bool published = false;
  bool discarded = false;
};

// An unseen file in memory that can be told to run out of space after `capacity` bytes, to
// fail its close, or to find its name taken.
class StagedFile final : public UnseenFile {
 public:
  explicit StagedFile(StagedLog* log) : log_(log) {}

  size_t capacity = std::numeric_limits<size_t>::max();
  bool close_fails = false;
  PublishResult publish_result = PublishResult::kPublished;

  bool Write(std::string_view data) override {
    log_->writes.push_back(data.size());
    size_t room = capacity - log_->bytes.size();
    log_->bytes.append(data.substr(0, room));
    return data.size() <= room;
  }
  bool Close() override {
    log_->closed = true;
    return !close_fails;
  }
  PublishResult Publish() override {
    log_->published = true;
    return publish_result;
  }
  void Discard() override { log_->discarded = true; }

 private:
  StagedLog* log_;
};

std::unique_ptr<StagedFile> Staged(StagedLog* log) {
  return std::make_unique<StagedFile>(log);
}

// A text of many lines of varying length, some empty, over several buffers.
std::string ManyLines(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += std::string(i % 97, 'x') + "\n";
  return text;
}

std::string WithCrLf(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

TEST(OutputFileTest, WritesEveryLineEndAsCrLf) {
  struct Case {
    std::vector<std::string> appends;
    std::string bytes;
  } cases[] = {
      {{}, ""},
      {{"a"}, "a"},
      {{"\n"}, "\r\n"},
      {{"a\nb\n\n"}, "a\r\nb\r\n\r\n"},
      {{"a", "\n", "", "b\n"}, "a\r\nb\r\n"},
      {{std::string("x\0y\n", 4)}, std::string("x\0y\r\n", 5)},
  };
  for (const Case& c : cases) {
    StagedLog log;
    {
      OutputFile out(Staged(&log));
      for (const std::string& text : c.appends) EXPECT_TRUE(out.Append(text));
      EXPECT_EQ(out.Publish(), PublishResult::kPublished);
    }
    EXPECT_EQ(log.bytes, c.bytes);
    EXPECT_TRUE(log.closed && log.published);
  }
}

TEST(OutputFileTest, WholeLinesEndInCrLfAcrossBuffers) {
  // Lines of every length up to one more than the buffer, mixed with plain appends.
  const std::vector<size_t> lengths = {0,
                                       1,
                                       75,
                                       OutputFile::kBufferSize - 3,
                                       OutputFile::kBufferSize - 2,
                                       OutputFile::kBufferSize + 1};
  for (size_t lead : {size_t{0}, size_t{1}, size_t{2}, size_t{77}}) {
    StagedLog log;
    OutputFile out(Staged(&log));
    std::string text = std::string(lead, 'a') + "\n";
    ASSERT_TRUE(out.Append(text));
    for (size_t length : lengths) {
      const std::string line(length, 'x');
      ASSERT_TRUE(out.AppendLine(line));
      ASSERT_TRUE(out.Append("b\n"));
      text += line + "\nb\n";
    }
    ASSERT_EQ(out.Publish(), PublishResult::kPublished);
    EXPECT_EQ(log.bytes, WithCrLf(text)) << lead;
  }
}

TEST(OutputFileTest, LinesBuiltInPlaceEndInCrLfAcrossBuffers) {
  // Lines of every length up to the room, mixed with appends of either kind.
  const std::vector<size_t> lengths = {0, 1, 75, 2, TextOutput::kLineRoom, 80, 13};
  StagedLog log;
  OutputFile out(Staged(&log));
  std::string text;
  for (size_t i = 0; text.size() < 3 * OutputFile::kBufferSize; ++i) {
    const std::string line(lengths[i % lengths.size()], static_cast<char>('a' + i % 26));
    char* room = out.BeginLine();
    std::memcpy(room, line.data(), line.size());
    out.EndLine(room + line.size());
    text += line + "\n";
    if (i % 5 == 0) {
      ASSERT_TRUE(out.Append("b\nc"));
      ASSERT_TRUE(out.AppendLine("d"));
      text += "b\ncd\n";
    }
  }
  ASSERT_EQ(out.Publish(), PublishResult::kPublished);
  EXPECT_EQ(log.bytes, WithCrLf(text));
  // A buffer is written when a line might not fit in what is left of it.
  ASSERT_GE(log.writes.size(), 4u);
  for (size_t i = 0; i + 1 < log.writes.size(); ++i) {
    EXPECT_GE(log.writes[i], OutputFile::kBufferSize - TextOutput::kLineRoom - 2);
  }
  // Once closed, the lines go nowhere.
  char* room = out.BeginLine();
  out.EndLine(room);
  EXPECT_FALSE(out.ok());
  EXPECT_EQ(out.Publish(), PublishResult::kFailed);
}

TEST(OutputFileTest, WritesWholeBuffersAcrossLineEnds) {
  const std::string text = ManyLines(3 * OutputFile::kBufferSize + 12345);
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, text.size()}) {
    StagedLog log;
    OutputFile out(Staged(&log));
    for (size_t at = 0; at < text.size(); at += piece) {
      ASSERT_TRUE(out.Append(std::string_view(text).substr(at, piece)));
    }
    ASSERT_EQ(out.Publish(), PublishResult::kPublished);
    EXPECT_EQ(log.bytes, WithCrLf(text)) << piece;
    // One write per full buffer; a CR LF that does not fit starts the next one.
    ASSERT_EQ(log.writes.size(), 4u) << piece;
    for (size_t i = 0; i + 1 < log.writes.size(); ++i) {
      EXPECT_GE(log.writes[i], OutputFile::kBufferSize - 1) << piece;
    }
  }
}

TEST(OutputFileTest, AFailedWriteIsStickyAndNothingIsPublished) {
  for (size_t capacity : {size_t{0}, size_t{100}, OutputFile::kBufferSize + 10}) {
    StagedLog log;
    auto file = Staged(&log);
    file->capacity = capacity;
    OutputFile out(std::move(file));
    const std::string text = ManyLines(4 * OutputFile::kBufferSize);
    bool ok = true;
    size_t appends_after_failure = 0;
    for (size_t at = 0; at < text.size(); at += 1000) {
      if (!ok) ++appends_after_failure;
      ok = out.Append(std::string_view(text).substr(at, 1000));
      // and a line built in place, which goes nowhere once a write has failed
      char* room = out.BeginLine();
      std::memcpy(room, "line", 4);
      out.EndLine(room + 4);
    }
    EXPECT_FALSE(ok) << capacity;
    EXPECT_FALSE(out.ok());
    EXPECT_GT(appends_after_failure, 0u);
    size_t writes = log.writes.size();
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.Publish(), PublishResult::kFailed);
    EXPECT_EQ(log.writes.size(), writes) << "no write after the first failure";
    EXPECT_EQ(log.writes.size(), capacity / OutputFile::kBufferSize + 1) << capacity;
    EXPECT_FALSE(log.published);
    EXPECT_TRUE(log.discarded);
  }
}

TEST(OutputFileTest, AFailedCloseOrATakenNameDiscards) {
  struct Case {
    bool close_fails;
    PublishResult publish_result, expected;
    bool published;
  } cases[] = {
      {true, PublishResult::kPublished, PublishResult::kFailed, false},
      {false, PublishResult::kExists, PublishResult::kExists, true},
      {false, PublishResult::kFailed, PublishResult::kFailed, true},
  };
  for (const Case& c : cases) {
    StagedLog log;
    auto file = Staged(&log);
    file->close_fails = c.close_fails;
    file->publish_result = c.publish_result;
    OutputFile out(std::move(file));
    EXPECT_TRUE(out.Append("text\n"));
    EXPECT_EQ(out.Publish(), c.expected);
    EXPECT_EQ(log.bytes, "text\r\n");
    EXPECT_TRUE(log.closed);
    EXPECT_EQ(log.published, c.published);
    EXPECT_TRUE(log.discarded);
    EXPECT_FALSE(out.is_open());
  }
}

TEST(OutputFileTest, AnUnpublishedFileIsDiscardedWhenItGoes) {
  StagedLog log;
  { OutputFile(Staged(&log)).Append("text\n"); }
  EXPECT_TRUE(log.discarded);
  EXPECT_FALSE(log.published);
}

bool UnnamedFilesWork(const std::string& folder) {
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0666);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// The real files of this system, each way of staying unseen.
struct Way {
  const char* name;
  UnseenFileOptions options;
};
const Way kWays[] = {
    {"Unnamed", {true, true}},
    {"HiddenLinked", {false, true}},
    {"HiddenRenamed", {false, false}},
};

class SystemOutputFileTest : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    if (GetParam().options.unnamed && !UnnamedFilesWork(folder_.path())) {
      GTEST_SKIP() << "no unnamed files in " << folder_.path();
    }
  }

  OutputFile Create(const std::string& name) {
    return OutputFile(CreateUnseenFile(folder_.File(name), GetParam().options));
  }

  TempFolder folder_;
};

TEST_P(SystemOutputFileTest, TheFileTakesItsNameOnlyWhenWhole) {
  OutputFile out = Create("ZELK.OUT");
  ASSERT_TRUE(out.is_open());
  const std::string text = ManyLines(2 * OutputFile::kBufferSize);
  ASSERT_TRUE(out.Append(text));
  ASSERT_TRUE(out.Flush());
  EXPECT_FALSE(folder_.Exists("ZELK.OUT"));
  std::set<std::string> unseen = FolderEntries(folder_.path());
  if (GetParam().options.unnamed) {
    EXPECT_TRUE(unseen.empty());
  } else {
    ASSERT_EQ(unseen.size(), 1u);
    EXPECT_EQ(unseen.begin()->rfind(".ZELK.OUT.", 0), 0u) << *unseen.begin();
  }
  EXPECT_EQ(out.Publish(), PublishResult::kPublished);
  EXPECT_EQ(FolderEntries(folder_.path()), std::set<std::string>{"ZELK.OUT"});
  EXPECT_EQ(folder_.Read("ZELK.OUT"), WithCrLf(text));
}

TEST_P(SystemOutputFileTest, AFileWrittenBehindIsWhole) {
  // Blocks smaller than a buffer and not a whole number of pages: every write hands some over.
  UnseenFileOptions options = GetParam().options;
  options.write_behind_block = 100003;
  OutputFile out(CreateUnseenFile(folder_.File("ZELK.OUT"), options));
  ASSERT_TRUE(out.is_open());
  const std::string text = ManyLines(12 * OutputFile::kBufferSize + 777);
  for (size_t at = 0; at < text.size(); at += 65537) {
    ASSERT_TRUE(out.Append(std::string_view(text).substr(at, 65537)));
  }
  EXPECT_EQ(out.Publish(), PublishResult::kPublished);
  EXPECT_EQ(folder_.Read("ZELK.OUT"), WithCrLf(text));
}

TEST_P(SystemOutputFileTest, DiscardLeavesNothing) {
  {
    OutputFile out = Create("ZELK.OUT");
    ASSERT_TRUE(out.Append(ManyLines(OutputFile::kBufferSize + 1)));
    out.Discard();
    EXPECT_TRUE(FolderEntries(folder_.path()).empty());
  }
  {
    OutputFile out = Create("ZELK.OUT");
    ASSERT_TRUE(out.Append(ManyLines(OutputFile::kBufferSize + 1)));
  }
  EXPECT_TRUE(FolderEntries(folder_.path()).empty());
}

TEST_P(SystemOutputFileTest, ANameThatAppearedMeanwhileWins) {
  // A file, a folder, a link to a file and a dangling link: none is replaced or followed.
  folder_.Write("OTHER", "theirs");
  struct Case {
    const char* kind;
    void (*make)(const std::string& path, const std::string& other);
  } cases[] = {
      {"file",
       [](const std::string& path, const std::string&) {
         int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(write(fd, "mine", 4), 4);
         close(fd);
       }},
      {"folder", [](const std::string& path,
                    const std::string&) { ASSERT_EQ(mkdir(path.c_str(), 0777), 0); }},
      {"link",
       [](const std::string& path, const std::string& other) {
         ASSERT_EQ(symlink(other.c_str(), path.c_str()), 0);
       }},
      {"dangling link", [](const std::string& path,
                           const std::string&) { ASSERT_EQ(symlink("nowhere", path.c_str()), 0); }},
  };
  for (const Case& c : cases) {
    OutputFile out = Create("ZELK.OUT");
    ASSERT_TRUE(out.Append("submission\n"));
    c.make(folder_.File("ZELK.OUT"), folder_.File("OTHER"));
    EXPECT_EQ(out.Publish(), PublishResult::kExists) << c.kind;
    EXPECT_EQ(FolderEntries(folder_.path()), (std::set<std::string>{"OTHER", "ZELK.OUT"}))
        << c.kind;
    EXPECT_EQ(folder_.Read("OTHER"), "theirs") << c.kind;
    if (std::string(c.kind) == "file") {
      EXPECT_EQ(folder_.Read("ZELK.OUT"), "mine");
    }
    std::filesystem::remove(folder_.File("ZELK.OUT"));
  }
}

// A name that no file could ever take is refused when the unseen file would be created, not
// found out when the finished file is to be named.
TEST_P(SystemOutputFileTest, ANameNoFileCanTakeCreatesNothing) {
  const std::string folder = folder_.path();
  const std::string names[] = {
      "",  // the empty name, resolved in the current folder
      folder + "/NOSUCH/ZELK.OUT",
      folder + "/",
      folder + "/.",
      folder + "/..",
      folder + "/" + std::string(NAME_MAX + 1, 'A'),
      folder + "/" + std::string(PATH_MAX, '/') + "ZELK.OUT",
  };
  for (const std::string& name : names) {
    const std::string shown = name.substr(0, 80);
    EXPECT_EQ(CreateUnseenFile(name, GetParam().options), nullptr) << shown;
    EXPECT_FALSE(OutputFile().Create(name)) << shown;
    EXPECT_TRUE(FolderEntries(folder).empty()) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SystemOutputFileTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFileTest, AKilledWriterLeavesNothing) {
  TempFolder folder;
  if (!UnnamedFilesWork(folder.path())) GTEST_SKIP() << "no unnamed files";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFile out;
    if (!out.Create(folder.File("ZELK.OUT"))) _exit(1);
    out.Append(ManyLines(3 * OutputFile::kBufferSize));
    out.Flush();
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended with " << WEXITSTATUS(status);
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

}  // namespace
}  // namespace zelk

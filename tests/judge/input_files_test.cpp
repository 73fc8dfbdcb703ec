// CollectInputs and ReadWholeFile on a folder of every kind of entry: files, folders, links to
// files and folders, a link loop, a folder that holds itself, a dangling link, a FIFO, a hard
// link, a device.

#include "judge/input_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets the modification time of `path` to `seconds` and `nanoseconds` after 1970.
void SetModified(const std::string& path, time_t seconds, long nanoseconds) {
  const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A folder of every kind of entry, in `root`:
//   a.out            a file, modified at 1234567890.999999999
//   b/c.cbr          a file
//   b/d/e.txt        a file
//   b/loop -> ..     the folder that holds b
//   dangling -> nowhere
//   fifo             a FIFO
//   hard             a hard link to b/c.cbr
//   link.out -> a.out
//   self -> self
//   z -> b           a second way into b
void MakeEveryKind(const TempFolder& root) {
  fs::create_directories(root.File("b/d"));
  root.Write("a.out", "a");
  root.Write("b/c.cbr", "c");
  root.Write("b/d/e.txt", "e");
  fs::create_directory_symlink("..", root.File("b/loop"));
  fs::create_symlink("nowhere", root.File("dangling"));
  ASSERT_EQ(mkfifo(root.File("fifo").c_str(), 0600), 0);
  fs::create_hard_link(root.File("b/c.cbr"), root.File("hard"));
  fs::create_symlink("a.out", root.File("link.out"));
  fs::create_symlink("self", root.File("self"));
  fs::create_directory_symlink("b", root.File("z"));
  SetModified(root.File("a.out"), 1234567890, 999999999);
}

// Each file as "PATH: REASON", the root's path shown as ROOT.
std::string Dump(const std::vector<InputFile>& files, const std::string& root) {
  std::string dump;
  for (const InputFile& file : files) {
    std::string path = file.path;
    if (path.compare(0, root.size(), root) == 0) path = "ROOT" + path.substr(root.size());
    dump += path + ":" + (file.reason.empty() ? "" : " " + file.reason) + "\n";
  }
  return dump;
}

TEST(InputFilesTest, ListsEveryFileOnceWithItsReason) {
  TempFolder root;
  MakeEveryKind(root);
  const std::string expected =
      "/dev/null: not a regular file: a device\n"
      "ROOT/a.out:\n"
      "ROOT/b/c.cbr:\n"
      "ROOT/b/d/e.txt:\n"
      "ROOT/b/loop: a folder that holds itself through a link: not read again\n"
      "ROOT/dangling: a dangling symbolic link\n"
      "ROOT/fifo: not a regular file: a FIFO\n"
      "ROOT/self: a symbolic-link loop\n"
      "ROOT/missing: no such file\n";
  std::vector<std::string> paths = {root.File("b/c.cbr"), "/dev/null",           root.path(),
                                    root.File("missing"), root.File("link.out"), root.path()};
  EXPECT_EQ(Dump(CollectInputs(paths), root.path()), expected);
  // The same in any order.
  std::reverse(paths.begin(), paths.end());
  EXPECT_EQ(Dump(CollectInputs(paths), root.path()), expected);
  std::rotate(paths.begin(), paths.begin() + 2, paths.end());
  EXPECT_EQ(Dump(CollectInputs(paths), root.path()), expected);
}

TEST(InputFilesTest, ListsAFolderGivenWithASlashAndAFileThroughALink) {
  TempFolder root;
  MakeEveryKind(root);
  EXPECT_EQ(Dump(CollectInputs({root.File("b/")}), root.path()),
            "ROOT/b/c.cbr:\nROOT/b/d/e.txt:\n"
            "ROOT/b/loop/a.out:\n"
            "ROOT/b/loop/b: a folder that holds itself through a link: not read again\n"
            "ROOT/b/loop/dangling: a dangling symbolic link\n"
            "ROOT/b/loop/fifo: not a regular file: a FIFO\n"
            "ROOT/b/loop/self: a symbolic-link loop\n"
            "ROOT/b/loop/z: a folder that holds itself through a link: not read again\n");
  EXPECT_EQ(Dump(CollectInputs({root.File("link.out")}), root.path()), "ROOT/link.out:\n");
}

TEST(InputFilesTest, KeepsTheModificationTimeInWholeSeconds) {
  TempFolder root;
  MakeEveryKind(root);
  const std::vector<InputFile> files = CollectInputs({root.File("a.out")});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].modified, 1234567890);
  SetModified(root.File("a.out"), -1, 500000000);  // half a second before 1970
  EXPECT_EQ(CollectInputs({root.File("a.out")})[0].modified, -1);
}

TEST(InputFilesTest, ListsWhatTheSystemRefuses) {
  if (geteuid() == 0) GTEST_SKIP() << "the system refuses nothing to root";
  TempFolder root;
  root.Write("secret", "s");
  fs::create_directory(root.File("closed"));
  root.Write("closed/inside", "i");
  fs::permissions(root.File("secret"), fs::perms::none);
  fs::permissions(root.File("closed"), fs::perms::none);
  EXPECT_EQ(Dump(CollectInputs({root.path()}), root.path()),
            "ROOT/closed: permission denied\nROOT/secret: permission denied\n");
  fs::permissions(root.File("closed"), fs::perms::owner_all);
}

struct ReadCase {
  const char* name;
  std::string path;  // under the root
  bool ok;
  std::string text_or_reason;
};

TEST(InputFilesTest, ReadsAWholeFileOrSaysWhyNot) {
  TempFolder root;
  MakeEveryKind(root);
  const std::string big(3 << 20, 'x');  // more than one read
  root.Write("big", big);
  const ReadCase cases[] = {
      {"a file", "a.out", true, "a"},
      {"a file through a link", "link.out", true, "a"},
      {"a file of some megabytes", "big", true, big},
      {"a FIFO, with no one writing", "fifo", false, "not a regular file: a FIFO"},
      {"a folder", "b", false, "a folder, not a file"},
      {"a missing file", "missing", false, "no such file"},
      {"a dangling link", "dangling", false, "no such file"},
      {"a link loop", "self", false, "a symbolic-link loop"},
  };
  for (const ReadCase& c : cases) {
    std::string text = "left over", reason;
    const bool ok = ReadWholeFile(root.File(c.path), text, reason);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(ok ? text : reason, c.text_or_reason) << c.name;
    if (!ok) {
      EXPECT_EQ(text, "") << c.name;
    }
  }
  std::string text, reason;
  EXPECT_FALSE(ReadWholeFile("/dev/zero", text, reason));
  EXPECT_EQ(reason, "not a regular file: a device");
}

}  // namespace
}  // namespace zelk

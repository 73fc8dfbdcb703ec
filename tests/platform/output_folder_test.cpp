// The output folder: hidden while it is filled, named whole, never replacing an entry, and
// gone without a trace when it is not published.

#include "platform/output_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::FileNames;
using testing::TempFolder;

// Fills `folder` with a file and a file in a folder, each with plain line ends.
void Fill(OutputFolder& folder) {
  ASSERT_TRUE(folder.AddFolder("lcr"));
  for (const char* name : {"results.csv", "lcr/A1A.txt"}) {
    OutputFile file(LineEnds::kPlain);
    ASSERT_TRUE(file.Create(folder.PathOf(name)));
    file.Append("one\ntwo\n");
    file.AppendLine("three");
    char* line = file.BeginLine();
    line[0] = '4';
    file.EndLine(line + 1);
    ASSERT_EQ(file.Publish(), PublishResult::kPublished);
  }
}

TEST(OutputFolderTest, AppearsWholeUnderItsName) {
  TempFolder place;
  OutputFolder folder;
  ASSERT_TRUE(folder.Create(place.File("results/")));
  Fill(folder);
  EXPECT_EQ(FileNames(place.path()).size(), 1u) << "one hidden folder while it is filled";
  EXPECT_EQ(FileNames(place.path()).begin()->front(), '.');
  ASSERT_EQ(folder.Publish(), PublishResult::kPublished);
  EXPECT_EQ(FileNames(place.path()), std::set<std::string>{"results"});
  EXPECT_EQ(place.Read("results/results.csv"), "one\ntwo\nthree\n4\n");
  EXPECT_EQ(place.Read("results/lcr/A1A.txt"), "one\ntwo\nthree\n4\n");
}

TEST(OutputFolderTest, NeverReplacesAnEntry) {
  for (bool folder_there : {false, true}) {
    TempFolder place;
    OutputFolder folder;
    ASSERT_TRUE(folder.Create(place.File("results")));
    Fill(folder);
    if (folder_there) {
      std::filesystem::create_directory(place.File("results"));  // empty: rename() would take it
    } else {
      place.Write("results", "mine\n");
    }
    EXPECT_EQ(folder.Publish(), PublishResult::kExists);
    EXPECT_EQ(FileNames(place.path()), std::set<std::string>{"results"}) << "nothing left";
    if (folder_there) {
      EXPECT_TRUE(FileNames(place.File("results")).empty());
    } else {
      EXPECT_EQ(place.Read("results"), "mine\n");
    }
  }
}

TEST(OutputFolderTest, LeavesNothingUnlessPublished) {
  TempFolder place;
  {
    OutputFolder folder;
    ASSERT_TRUE(folder.Create(place.File("results")));
    Fill(folder);
  }
  EXPECT_TRUE(FileNames(place.path()).empty());
  OutputFolder folder;
  ASSERT_TRUE(folder.Create(place.File("results")));
  Fill(folder);
  folder.Discard();
  EXPECT_TRUE(FileNames(place.path()).empty());
  EXPECT_EQ(folder.Publish(), PublishResult::kFailed);
}

TEST(OutputFolderTest, RefusesANameNoFolderCouldTake) {
  TempFolder place;
  for (const std::string& name : {place.File("missing/results"), place.File(".."),
                                  place.File(std::string(300, 'r')), std::string()}) {
    OutputFolder folder;
    EXPECT_FALSE(folder.Create(name)) << name;
    EXPECT_FALSE(folder.is_open());
  }
  EXPECT_TRUE(FileNames(place.path()).empty());
}

}  // namespace
}  // namespace zelk

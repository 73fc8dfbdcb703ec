// The hidden file that a library writes by name: unseen while it is written, named whole,
// never replacing an entry, and gone without a trace when it is not published.

#include "platform/hidden_file.h"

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

TEST(HiddenFileTest, TakesItsNameWhenPublished) {
  TempFolder place;
  HiddenFile file;
  ASSERT_TRUE(file.Create(place.File("season.db")));
  // What a library makes at the hidden path, and a journal beside it.
  const std::string hidden = std::filesystem::relative(file.hidden_path(), place.path()).string();
  place.Write(hidden, "pages\n");
  place.Write(hidden + "-journal", "");
  ASSERT_EQ(FileNames(place.path()).size(), 1u);
  EXPECT_EQ(FileNames(place.path()).begin()->front(), '.');
  ASSERT_EQ(file.Publish(), PublishResult::kPublished);
  EXPECT_EQ(FileNames(place.path()), std::set<std::string>{"season.db"});
  EXPECT_EQ(place.Read("season.db"), "pages\n");
}

// An entry that took the name meanwhile, a file or a folder, stays as it was; the hidden file
// goes, as it does when the file is discarded or never published.
TEST(HiddenFileTest, LeavesNothingButWhatWasThere) {
  enum class End { kFileAppeared, kFolderAppeared, kDiscarded, kDestroyed };
  for (End end : {End::kFileAppeared, End::kFolderAppeared, End::kDiscarded, End::kDestroyed}) {
    SCOPED_TRACE(static_cast<int>(end));
    TempFolder place;
    {
      HiddenFile file;
      ASSERT_TRUE(file.Create(place.File("season.db")));
      place.Write(std::filesystem::relative(file.hidden_path(), place.path()).string(), "pages\n");
      switch (end) {
        case End::kFileAppeared:
          place.Write("season.db", "theirs\n");
          EXPECT_EQ(file.Publish(), PublishResult::kExists);
          break;
        case End::kFolderAppeared:
          std::filesystem::create_directory(place.File("season.db"));
          EXPECT_EQ(file.Publish(), PublishResult::kExists);
          break;
        case End::kDiscarded:
          file.Discard();
          EXPECT_FALSE(file.is_open());
          break;
        case End::kDestroyed:
          break;
      }
    }
    const bool appeared = end == End::kFileAppeared || end == End::kFolderAppeared;
    EXPECT_EQ(FileNames(place.path()),
              appeared ? std::set<std::string>{"season.db"} : std::set<std::string>{});
    if (end == End::kFileAppeared) {
      EXPECT_EQ(place.Read("season.db"), "theirs\n");
    }
  }
}

TEST(HiddenFileTest, MakesNothingWhereNoFileCanBe) {
  TempFolder place;
  for (const std::string& path : {place.File("missing/season.db"), place.File("season.db/"),
                                  place.File(std::string(300, 'a'))}) {
    HiddenFile file;
    EXPECT_FALSE(file.Create(path)) << path;
    EXPECT_FALSE(file.is_open());
  }
  EXPECT_EQ(FileNames(place.path()), std::set<std::string>{});
}

}  // namespace
}  // namespace zelk

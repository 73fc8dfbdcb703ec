// Every sample log of examples/ goes through the real programs: zelk-cabrillo writes it as
// Cabrillo, zelk-import turns that back into layout 9, and zelk /l:9 reads the result. The
// submission must be the one that zelk makes of the original: the same stored QSOs (calls,
// times, serials, positions, in the listing's order), the same final score and the same
// band changes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs `command` in `folder` through the shell; returns its exit code.
int RunIn(const TempFolder& folder, const std::string& command) {
  std::string line = "cd '" + folder.path() + "' && " + command + " < /dev/null";
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CabrilloRoundTripTest, EverySampleLogComesBackAsTheSameSubmission) {
  int samples = 0;
  for (const auto& entry : fs::directory_iterator(ZELK_EXAMPLES)) {
    // The sample logs of the layouts; examples/season holds a judge's season.
    if (!entry.is_directory() || !entry.path().filename().string().starts_with("layout")) {
      continue;
    }
    ++samples;
    const std::string sample = entry.path().filename().string();
    TempFolder folder;
    for (const auto& file : fs::directory_iterator(entry.path())) {
      fs::copy_file(file.path(), folder.File(file.path().filename().string()));
    }

    ASSERT_EQ(RunIn(folder, "'" ZELK_BINARY "' > zelk.console 2>&1"), 0) << sample;
    fs::rename(folder.File("ZELK.OUT"), folder.File("original.out"));
    ASSERT_EQ(RunIn(folder, "'" ZELK_CABRILLO_BINARY "' -o log.cbr 2> cabrillo.err"), 0) << sample;
    EXPECT_EQ(RunIn(folder, "'" ZELK_IMPORT_BINARY "' log.cbr > back.log 2> import.err"), 0)
        << sample << "\n"
        << folder.Read("import.err");
    // RORERO.CFG still gives the own call and position; the time offset is in the times.
    ASSERT_EQ(RunIn(folder, "'" ZELK_BINARY "' /l:9 /i:back.log /t:0 > zelk.console 2>&1"), 0)
        << sample;

    EXPECT_NE(folder.Read("zelk.console").find("Skipped lines 0,"), std::string::npos)
        << sample << "\n"
        << folder.Read("zelk.console");
    EXPECT_EQ(folder.Read("ZELK.OUT"), folder.Read("original.out")) << sample;
  }
  EXPECT_GT(samples, 0);
}

}  // namespace
}  // namespace zelk

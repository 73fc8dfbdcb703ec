#include "import/import_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "front/exit_status.h"
#include "support/case_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

const OwnStation kStation = {"N0CALL", "STATION_CALLSIGN", "43N23E", "STX_STRING"};

TEST(ImportOutputTest, ConfigTextHoldsWhatTheLogGave) {
  EXPECT_EQ(ConfigText("contest.log", kStation),
            "; settings for zelk /l:9, written by zelk-import\nI LOGTYPE 9\nI INPUT contest.log\n"
            "I CALL N0CALL\nI QTH 43N23E\n");
  EXPECT_EQ(ConfigText("", OwnStation{}),
            "; settings for zelk /l:9, written by zelk-import\nI LOGTYPE 9\n");
}

// What happens after the log has been written: RORERO.CFG takes its name only after the log,
// and a log that was written stays when RORERO.CFG then cannot be.
struct LateCase {
  const char* what;
  bool to_file;         // -o contest.log, else standard output that fails
  bool config_appears;  // a RORERO.CFG of the user's appears after Open()
  const char* message;  // after the folder's path and "/"
  std::set<std::string> files;
};

const LateCase kLateCases[] = {
    {"RORERO.CFG appears meanwhile",
     true,
     true,
     "contest.log was written, but FOLDER/RORERO.CFG was not: it exists already",
     {"RORERO.CFG", "contest.log"}},
    {"standard output fails",
     false,
     false,
     "RORERO.CFG was not written, as the log could not be",
     {}},
};

TEST(ImportOutputTest, RoreroCfgFollowsTheLog) {
  for (const LateCase& c : kLateCases) {
    TempFolder folder;
    ImportOptions options;
    options.output = c.to_file ? folder.File("contest.log") : "";
    options.write_config = true;
    ImportTargets targets = TargetsOf(options);
    if (!c.to_file) {  // standard output in the folder: RORERO.CFG is written there
      targets.config_shown = folder.File("RORERO.CFG");
      targets.config_path = targets.config_shown;
    }
    ImportOutput output(targets);
    ASSERT_EQ(output.Open().exit_code, kExitDone) << c.what;
    if (c.config_appears) folder.Write("RORERO.CFG", "mine\n");
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const WriteOutcome outcome =
        output.Finish({"15-03-26 12:00 CW 3.5 DL1AB 001 017 55N37E"}, kStation, full);
    std::fclose(full);
    std::string message = folder.path() + "/" + c.message;
    if (size_t at = message.find("FOLDER"); at != std::string::npos) {
      message.replace(at, 6, folder.path());
    }
    EXPECT_EQ(outcome.exit_code, kExitOutputFailed) << c.what;
    EXPECT_TRUE(outcome.failed) << c.what;
    EXPECT_EQ(outcome.message, message) << c.what;
    EXPECT_EQ(testing::FileNames(folder.path()), c.files) << c.what;
    if (c.config_appears) {
      EXPECT_EQ(folder.Read("RORERO.CFG"), "mine\n") << c.what;
    }
    if (c.to_file) {
      EXPECT_EQ(folder.Read("contest.log"), "15-03-26 12:00 CW 3.5 DL1AB 001 017 55N37E\r\n");
    }
  }
}

}  // namespace
}  // namespace zelk

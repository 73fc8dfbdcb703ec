#include <gtest/gtest.h>

#include <string>

#include "run/run.h"
#include "support/captured_console.h"
#include "support/in_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

// The driver names the step of the table engine's set-up that failed, and ends with code 1.
TEST(SetUpFailureTest, DriverNamesTheFailedStep) {
  static const struct Case {
    const char* operation;
    const char* table;
    const char* message;
  } kCases[] = {
      {"PXSetDefaults", "", "PXSetDefaults() error\n"},
      {"PXInit", "", "PXInit() error\n"},
      {"PXTblCreateMode", "", "PXTblCreateMode() error\n"},
      {"PXKeyDefine", "database", "PXTblCreate 1 error\n"},
      {"PXBufAttach", "jumps", "PXTblCreate 3 error\n"},
  };
  for (const Case& c : kCases) {
    testing::TempFolder folder;
    folder.Write("ZELK.IN", "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n");
    testing::InFolder in_folder(folder.path());
    testing::CapturedConsole console;
    zelk::Run run(
        RunEnvironment{console.file(), [] { return DosMoment{2001, 1, 1, 10, 0, 0, 0}; }});
    run.state().engine.FailForTests(c.operation, c.table);
    const char* argv[] = {"zelk"};

    EXPECT_EQ(run.Execute(1, argv), kExitEngineSetUp) << c.operation;
    EXPECT_EQ(testing::WithoutElapsedTime(console.Text()),
              std::string("\nZELK log maker v1.1\n\n") + c.message +
                  "Skipped lines 0, warnings 0.\nElapsed time: MM:SS\n\nZELK log maker v1.1\n")
        << c.operation;
    EXPECT_FALSE(folder.Exists("ZELK.OUT")) << c.operation;
  }
}

}  // namespace
}  // namespace zelk

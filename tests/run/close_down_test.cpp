#include "run/close_down.h"

#include <gtest/gtest.h>

#include <string>

#include "run/run.h"
#include "support/captured_console.h"
#include "support/fake_clock.h"
#include "support/in_folder.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::CapturedConsole;
using testing::FakeClock;
using testing::InFolder;
using testing::TempFolder;

DosMoment At(int year, int month, int day, int hours, int minutes, int seconds,
             int hundredths = 0) {
  return DosMoment{year, month, day, hours, minutes, seconds, hundredths};
}

constexpr char kClosingLines[] = "\nZELK log maker v1.1\n";

TEST(CloseDownTest, PrintsElapsedMinutesAndSeconds) {
  struct Case {
    DosMoment start, end;
    const char* elapsed;
  } cases[] = {
      {At(2001, 1, 1, 10, 0, 0), At(2001, 1, 1, 10, 1, 15), "01:15"},
      {At(2001, 1, 1, 10, 0, 0, 10), At(2001, 1, 1, 10, 0, 0, 90), "00:00"},
      // Whole seconds count; the hundredths of both readings are ignored.
      {At(2001, 1, 1, 10, 0, 0, 90), At(2001, 1, 1, 10, 0, 1, 10), "00:01"},
      {At(2001, 1, 1, 10, 0, 0), At(2001, 1, 1, 11, 2, 5), "02:05"},
      {At(2001, 1, 1, 23, 59, 50), At(2001, 1, 2, 0, 0, 20), "00:30"},
      {At(2000, 12, 31, 23, 59, 50), At(2001, 1, 1, 0, 1, 20), "01:30"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    InFolder in_folder(folder.path());
    FakeClock clock({c.start, c.end});
    CapturedConsole console;
    zelk::Run run(RunEnvironment{console.file(), clock.function()});
    const char* argv[] = {"zelk"};
    EXPECT_EQ(run.Execute(1, argv), kExitNoLog);
    EXPECT_EQ(console.Text(),
              "\nZELK log maker v1.1\n\nReading ZELK.IN file...\n"
              "File ZELK.IN cannot be found.\nSkipped lines 0, warnings 0.\n"
              "Elapsed time: " +
                  std::string(c.elapsed) + "\n" + kClosingLines)
        << c.elapsed;
    EXPECT_EQ(clock.reads(), 2u) << "one reading at the start and one at close-down";
  }
}

const char* const kTableFileNames[] = {"database.DB", "database.PX", "doubles.DB",
                                       "doubles.PX",  "jumps.DB",    "jumps.PX"};

TEST(CloseDownTest, FailedEngineSetUpEndsWithCodeOneAndStatistics) {
  TempFolder folder;
  for (const char* name : kTableFileNames) folder.Write(name, std::string("mine ") + name);
  folder.Write("ZELK.IN", "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n");
  InFolder in_folder(folder.path());
  FakeClock clock({At(2001, 1, 1, 10, 0, 0), At(2001, 1, 1, 10, 0, 3)});
  CapturedConsole console;
  zelk::Run run(RunEnvironment{console.file(), clock.function()});
  run.state().engine.FailForTests("PXTblCreate", "doubles");
  const char* argv[] = {"zelk"};

  EXPECT_EQ(run.Execute(1, argv), kExitEngineSetUp);

  EXPECT_EQ(console.Text(),
            "\nZELK log maker v1.1\n\nPXTblCreate 2 error\nSkipped lines 0, warnings 0.\n"
            "Elapsed time: 00:03\n\nZELK log maker v1.1\n");
  EXPECT_EQ(run.state().tables.database.open, 1);
  EXPECT_EQ(run.state().tables.doubles.open, 0);
  EXPECT_EQ(run.state().tables.jumps.open, 0);
  for (const char* name : kTableFileNames) {
    EXPECT_EQ(folder.Read(name), std::string("mine ") + name);
  }
  EXPECT_FALSE(folder.Exists("ZELK.OUT"));
}

TEST(CloseDownTest, FinishesTheOutputFileOfANormalRun) {
  TempFolder folder;
  folder.Write("ZELK.IN", "14.0 01-01-2001 10:05 X1AA 599 599 001 55N37E\n");
  InFolder in_folder(folder.path());
  FakeClock clock({At(2001, 1, 1, 10, 0, 0), At(2001, 1, 1, 10, 0, 1)});
  CapturedConsole console;
  zelk::Run run(RunEnvironment{console.file(), clock.function()});
  const char* argv[] = {"zelk"};

  EXPECT_EQ(run.Execute(1, argv), kExitSuccess);

  EXPECT_EQ(console.Text(),
            "\nZELK log maker v1.1\n\nReading ZELK.IN file...\n"
            "Printing log to ZELK.OUT file...\nSkipped lines 0, warnings 0.\n"
            "Elapsed time: 00:01\n\nZELK log maker v1.1\n");
  std::string output = folder.Read("ZELK.OUT");
  const std::string trailer = "\r\n\r\n-------------------------------\r\nZELK log maker v1.1\r\n";
  ASSERT_GE(output.size(), trailer.size());
  EXPECT_EQ(output.substr(output.size() - trailer.size()), trailer);
  EXPECT_EQ(output.find(trailer), output.size() - trailer.size());
}

}  // namespace
}  // namespace zelk

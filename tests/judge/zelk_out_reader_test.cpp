// The ZELK.OUT reader on a file that zelk wrote (the worked example's, a case of the
// end-to-end tests) and on that file cut, edited and with other line ends; and on the files
// that the real zelk writes of every sample log, read back against the Cabrillo logs that the
// real zelk-cabrillo writes of the same logs.

#include "judge/zelk_out_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "judge/submission_dump.h"
#include "judge/submission_reader.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::DumpQso;
using testing::DumpSubmission;
using testing::ReadFile;
using testing::RunProgram;
using testing::TempFolder;

const std::string kWorkedExample = ZELK_TEST_DATA "/worked_example/expected/files/ZELK.OUT";

// `text` with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// `text` up to and with the first `lines` CR LF line ends.
std::string FirstLines(const std::string& text, int lines) {
  size_t end = 0;
  for (int i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

// `text` without its CR bytes.
std::string WithLineFeeds(std::string text) {
  std::erase(text, '\r');
  return text;
}

std::string WithCall(const std::string& text) {
  return Replaced(text, "Call: WriteUrCallHere", "Call: oe1wwl");
}

const std::string kStation = "OE1WWL 43N23E claimed=1028.0 category=\n";
const std::string kQsos =
    "39: 2001-04-01 10:05 20m X1AA 1 1 55N37E\n"
    "40: 2001-04-01 10:40 20m X1AA 2 2 55N37E\n"
    "41: 2001-04-01 11:02 40m X1AA 3 3 55N37E\n"
    "42: 2001-04-01 11:10 40m ZELK 4 4 68N34E\n"
    "43: 2001-04-01 11:30 20m X3CC 5 5 95N20E\n"
    "44: 2001-04-01 11:45 40m X4DD 6 6 50N30E\n";
const std::string kLastQso = "45: 2001-04-01 12:10 40m X1AA 7 7 70S40W\n";
const std::string kLastLine =
    "01-04-01  12:10 CW    7.0 X1AA             007  007 70s40w       276     ";

struct Case {
  const char* name;
  std::function<std::string(const std::string&)> edit;  // of the file as zelk wrote it
  std::string expected;
};

TEST(ZelkOutReaderTest, ReadsTheFileAsZelkWroteItCutAndEdited) {
  const std::string written = ReadFile(kWorkedExample);
  ASSERT_NE(written.find(kLastLine), std::string::npos);
  const Case cases[] = {
      {"as written", [](const std::string& text) { return text; },
       "not ok: no call (WriteUrCallHere)\n"},
      {"with a call", WithCall, kStation + kQsos + kLastQso},
      {"line feeds only", [](const std::string& text) { return WithLineFeeds(WithCall(text)); },
       kStation + kQsos + kLastQso},
      {"an empty call",
       [](const std::string& text) { return Replaced(text, "WriteUrCallHere ", ""); },
       "not ok: no call (WriteUrCallHere)\n"},
      {"cut after a whole line",
       [](const std::string& text) { return FirstLines(WithCall(text), 44); },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n" + kQsos +
           "note 0: the file ends before its closing lines: judged on the 6 QSOs read, cut\n"},
      {"cut in the last line's position",
       [](const std::string& text) {
         return FirstLines(WithCall(text), 44) + kLastLine.substr(0, 57);
       },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n" + kQsos +
           "note 45: a listing line cut short at the end of the file: no QSO\n"
           "note 0: the file ends before its closing lines: judged on the 6 QSOs read, cut\n"},
      {"cut before the last line's remark",
       [](const std::string& text) {
         return FirstLines(WithCall(text), 44) + kLastLine.substr(0, 72);
       },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n" + kQsos +
           "note 45: a listing line cut short at the end of the file: no QSO\n"
           "note 0: the file ends before its closing lines: judged on the 6 QSOs read, cut\n"},
      {"cut after the last line's remark, before its line end",
       [](const std::string& text) { return FirstLines(WithCall(text), 44) + kLastLine; },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n" + kQsos + kLastQso +
           "note 0: the file ends before its closing lines: judged on the 7 QSOs read, cut\n"},
      {"cut between the listing and the closing line",
       [](const std::string& text) { return FirstLines(WithCall(text), 47); },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n" + kQsos + kLastQso +
           "note 0: the file ends before its closing lines: judged on the 7 QSOs read, cut\n"},
      {"cut before the listing",
       [](const std::string& text) { return FirstLines(WithCall(text), 30); },
       "OE1WWL 43N23E claimed=1028.0 category= cut\n"
       "note 0: the file ends before its QSO listing: a log of 0 QSOs, cut\n"},
      {"cut before the own position",
       [](const std::string& text) { return FirstLines(WithCall(text), 7); },
       "not ok: no own position (the summary sheet has no Default Exchange: line that reads)\n"},
      {"cut before the call", [](const std::string& text) { return FirstLines(text, 4); },
       "not ok: no call (the summary sheet has no Call: line)\n"},
      {"a listing without lines",
       [](const std::string& text) {
         const std::string with_call = WithCall(text);
         return FirstLines(with_call, 38) + with_call.substr(FirstLines(with_call, 45).size());
       },
       kStation + "note 38: no QSO in the listing: a log of 0 QSOs\n"},
      {"a line on no contest band, one with a date of no calendar, one with a bad position",
       [](const std::string& text) {
         std::string edited = Replaced(WithCall(text), "10:40 CW   14.0", "10:40 CW   50.0");
         edited = Replaced(edited, "01-04-01  11:02", "31-04-01  11:02");
         return Replaced(edited, "004 68n34o", "004 68x34o");
       },
       kStation +
           "39: 2001-04-01 10:05 20m X1AA 1 1 55N37E\n"
           "43: 2001-04-01 11:30 20m X3CC 5 5 95N20E\n"
           "44: 2001-04-01 11:45 40m X4DD 6 6 50N30E\n" +
           kLastQso +
           "note 40: on no contest band: \"50.0\" MHz: no QSO\n"
           "note 41: the date or time does not read: \"31-04-01  11:02\": no QSO\n"
           "note 42: the position does not read: \"68x34o\": no QSO\n"},
      {"a line with a field missing, and one with a field too many",
       [](const std::string& text) {
         const std::string edited = Replaced(WithCall(text), " 001  001 ", " 001 ");
         return Replaced(edited, "        14   3 ", "        14   3 x ");
       },
       kStation +
           "40: 2001-04-01 10:40 20m X1AA 2 2 55N37E\n"
           "41: 2001-04-01 11:02 40m X1AA 3 3 55N37E\n"
           "42: 2001-04-01 11:10 40m ZELK 4 4 68N34E\n"
           "43: 2001-04-01 11:30 20m X3CC 5 5 95N20E\n" +
           kLastQso +
           "note 39: a listing line with fields missing: no QSO\n"
           "note 44: a listing line with more fields than a QSO has: no QSO\n"},
      {"a serial beyond 32 bits, a year of three digits, a negative serial",
       [](const std::string& text) {
         std::string edited = Replaced(WithCall(text), " 001  001 ", " 001  99999999999 ");
         edited = Replaced(edited, "01-04-01  10:40", "01-04-101  10:40");
         return Replaced(edited, " 003  003 ", " -03  003 ");
       },
       kStation +
           "40: 2101-04-01 10:40 20m X1AA 2 2 55N37E\n"
           "41: 2001-04-01 11:02 40m X1AA -3 3 55N37E\n"
           "42: 2001-04-01 11:10 40m ZELK 4 4 68N34E\n"
           "43: 2001-04-01 11:30 20m X3CC 5 5 95N20E\n"
           "44: 2001-04-01 11:45 40m X4DD 6 6 50N30E\n" +
           kLastQso + "note 39: the serial received does not read: \"99999999999\": no QSO\n"},
      {"text after the closing lines",
       [](const std::string& text) { return WithCall(text) + "\r\nmore\r\n"; },
       kStation + kQsos + kLastQso + "note 51: text after the closing lines: not read\n"},
      {"no final score",
       [](const std::string& text) { return Replaced(WithCall(text), "Final Score", "Final"); },
       "OE1WWL 43N23E claimed=0.0 category=\n" + kQsos + kLastQso +
           "note 0: no final score on the summary sheet: 0 claimed\n"},
  };
  for (const Case& c : cases) {
    const std::string text = c.edit(written);
    EXPECT_EQ(DumpSubmission(ReadZelkOut("ZELK.OUT", text)), c.expected) << c.name;
    // Recognised as a ZELK.OUT file, and read the same way.
    EXPECT_EQ(DumpSubmission(ReadSubmission("ZELK.OUT", text)), c.expected) << c.name;
  }
}

// The lines of a ZELK.OUT listing: those between its header and the blank line after it.
int ListingLines(const std::string& text) {
  const size_t header = text.find("DATE      TIME  MODE BAND CALL");
  int lines = 0;
  for (size_t at = text.find("\r\n", header) + 2; text.compare(at, 2, "\r\n") != 0;
       at = text.find("\r\n", at) + 2) {
    ++lines;
  }
  return lines;
}

TEST(ZelkOutReaderTest, ReadsWhatZelkWritesOfEverySampleAsZelkCabrilloWritesIt) {
  int samples = 0;
  for (const auto& entry : fs::directory_iterator(ZELK_EXAMPLES)) {
    if (!entry.is_directory() || entry.path().filename().string().rfind("layout", 0) != 0) {
      continue;
    }
    ++samples;
    const std::string sample = entry.path().filename().string();
    TempFolder folder;
    for (const auto& file : fs::directory_iterator(entry.path())) {
      fs::copy_file(file.path(), folder.File(file.path().filename().string()));
    }
    ASSERT_EQ(RunProgram(ZELK_BINARY, folder.path()).exit_code, 0) << sample;
    ASSERT_EQ(RunProgram(ZELK_CABRILLO_BINARY, folder.path(), "-o log.cbr").exit_code, 0) << sample;
    const std::string zelk_out = folder.Read("ZELK.OUT");
    const SubmissionRead from_zelk_out = ReadSubmission("ZELK.OUT", zelk_out);
    const SubmissionRead from_cabrillo = ReadSubmission("log.cbr", folder.Read("log.cbr"));
    ASSERT_TRUE(from_zelk_out.ok) << sample << ": " << from_zelk_out.reason;
    ASSERT_TRUE(from_cabrillo.ok) << sample << ": " << from_cabrillo.reason;
    const Submission& out = from_zelk_out.submission;
    const Submission& cabrillo = from_cabrillo.submission;
    EXPECT_EQ(out.format, SubmissionFormat::kZelkOut);
    EXPECT_EQ(cabrillo.format, SubmissionFormat::kCabrillo3);
    EXPECT_FALSE(out.cut) << sample;
    EXPECT_TRUE(out.notes.empty()) << sample << ": " << out.notes.front().text;
    EXPECT_TRUE(cabrillo.notes.empty()) << sample << ": " << cabrillo.notes.front().text;

    // Every line of the listing is a QSO, with the fields of the Cabrillo log's line.
    EXPECT_EQ(out.qsos.size(), static_cast<size_t>(ListingLines(zelk_out))) << sample;
    ASSERT_EQ(out.qsos.size(), cabrillo.qsos.size()) << sample;
    EXPECT_GT(out.qsos.size(), 0u) << sample;
    const int32_t first_line = out.qsos.front().line;
    for (size_t i = 0; i < out.qsos.size(); ++i) {
      LoggedQso same_line = cabrillo.qsos[i];
      EXPECT_EQ(out.qsos[i].line, first_line + static_cast<int32_t>(i)) << sample;
      same_line.line = out.qsos[i].line;
      EXPECT_EQ(DumpQso(out.qsos[i]), DumpQso(same_line)) << sample;
    }
    EXPECT_EQ(out.call, cabrillo.call) << sample;
    EXPECT_EQ(out.position, cabrillo.position) << sample;
    EXPECT_EQ(std::round(out.claimed_score), cabrillo.claimed_score) << sample;
  }
  EXPECT_EQ(samples, 9);
}

}  // namespace
}  // namespace zelk

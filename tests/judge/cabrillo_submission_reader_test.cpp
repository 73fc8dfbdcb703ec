// The Cabrillo reader on small logs in the columns of zelk-cabrillo and of other loggers, and
// on a log that the real zelk-cabrillo writes of a sample log with a time offset and an own
// call with a "/" part.

#include "judge/cabrillo_submission_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "judge/submission_dump.h"
#include "judge/submission_reader.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing::DumpSubmission;
using testing::RunProgram;
using testing::TempFolder;

struct Case {
  const char* name;
  std::string text;
  std::string expected;
};

const std::string kStart = "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: N0CALL\n";
const std::string kZelkCabrilloLine =
    "QSO:  3500 CW 2001-03-15 1204 N0CALL        001 47N19E I2XYZ         334 45N9E\n";
const std::string kZelkCabrilloQso = "4: 2001-03-15 12:04 80m I2XYZ 1 334 45N9E\n";

TEST(CabrilloSubmissionReaderTest, ReadsTheLogsOfEveryLogger) {
  const Case cases[] = {
      {"zelk-cabrillo's columns",
       kStart + kZelkCabrilloLine +
           "QSO: 28000 CW 2001-03-15 1207 N0CALL 002 47N19E ea5rx 299 39N1W\n"
           "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n" + kZelkCabrilloQso +
           "5: 2001-03-15 12:07 10m EA5RX 2 299 39N1W\n"},
      {"RSTs before the serials, a transmitter, tabs, lower-case tags, CR LF",
       "start-of-log: 3.0\r\ncallsign: n0call\r\nclaimed-score: 1467\r\n"
       "category-operator:  single-op \r\n"
       "qso: 14025 CW 2001-03-15 1204 N0CALL 599 001 47N19E I2XYZ 599 334 45N9E 0\r\n"
       "QSO:\t7010\tCW\t2001-03-15\t12:05\tN0CALL\t5NN\t002\t47N19E\tOK2PBQ\t5NN\t045\t49N17E\r\n"
       "END-OF-LOG:\r\n",
       "N0CALL 47N19E claimed=1467.0 category=SINGLE-OP\n"
       "5: 2001-03-15 12:04 20m I2XYZ 1 334 45N9E\n"
       "6: 2001-03-15 12:05 40m OK2PBQ 2 45 49N17E\n"},
      {"frequencies in MHz and at the bands' ends; off the bands",
       kStart + "QSO: 3.5 CW 2001-03-15 1200 N0CALL 001 47N19E A1A 001 1N1E\n"
                "QSO: 1800 CW 2001-03-15 1201 N0CALL 002 47N19E A1B 002 1N1E\n"
                "QSO: 29700 CW 2001-03-15 1202 N0CALL 003 47N19E A1C 003 1N1E\n"
                "QSO: 3900 CW 2001-03-15 1203 N0CALL 004 47N19E A1D 004 1N1E\n"
                "QSO: 50 CW 2001-03-15 1204 N0CALL 005 47N19E A1E 005 1N1E\n"
                "QSO: 21.2 CW 2001-03-15 1205 N0CALL 006 47N19E A1F 006 1N1E\n"
                "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n"
       "4: 2001-03-15 12:00 80m A1A 1 1 1N1E\n"
       "5: 2001-03-15 12:01 160m A1B 2 2 1N1E\n"
       "6: 2001-03-15 12:02 10m A1C 3 3 1N1E\n"
       "9: 2001-03-15 12:05 15m A1F 6 6 1N1E\n"
       "note 7: on no contest band: \"3900\": no QSO\n"
       "note 8: on no contest band: \"50\": no QSO\n"},
      {"lines that do not read, X-QSO: lines, a line without a tag",
       kStart + "QSO: 3500 CW 2001-02-30 1200 N0CALL 001 47N19E A1A 001 1N1E\n"
                "QSO: 3500 CW 2001-03-15 2460 N0CALL 002 47N19E A1B 002 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1201 N0CALL 003 47N19E A1C 003\n"
                "QSO: 3500 CW 2001-03-15 1202 N0CALL 004 47N19E A1D 004 1N1E 0 x\n"
                "QSO: 35OO CW 2001-03-15 1203 N0CALL 005 47N19E A1E 005 1N1E\n"
                "X-QSO: 3500 CW 2001-03-15 1204 N0CALL 006 47N19E A1F 006 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1205 N0CALL 007 47N19E A1G 007 1N1E\n"
                "no tag here\n"
                "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n"
       "10: 2001-03-15 12:05 80m A1G 7 7 1N1E\n"
       "note 4: the date or time does not read: \"2001-02-30 1200\": no QSO\n"
       "note 5: the date or time does not read: \"2001-03-15 2460\": no QSO\n"
       "note 6: a QSO: line with fields missing or that do not read: no QSO\n"
       "note 7: a QSO: line with more fields than a QSO has: no QSO\n"
       "note 8: the frequency does not read: \"35OO\": no QSO\n"
       "note 11: not a Cabrillo line (no tag): passed over\n"},
      {"CALLSIGN: wins over the QSO lines' own call",
       kStart + "QSO: 3500 CW 2001-03-15 1200 N0CALL 001 47N19E A1A 001 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1201 n0call/p 002 47N19E A1B 002 1N1E\n"
                "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n"
       "4: 2001-03-15 12:00 80m A1A 1 1 1N1E\n"
       "5: 2001-03-15 12:01 80m A1B 2 2 1N1E\n"
       "note 5: the QSO: lines send as \"N0CALL/P\" (1 line, first line 5): CALLSIGN: "
       "\"N0CALL\" holds\n"},
      {"no CALLSIGN: the QSO lines' most frequent own call",
       "START-OF-LOG: 3.0\n"
       "QSO: 3500 CW 2001-03-15 1200 K1ABC 001 47N19E A1A 001 1N1E\n"
       "QSO: 3500 CW 2001-03-15 1201 K1XYZ 002 47N19E A1B 002 1N1E\n"
       "QSO: 3500 CW 2001-03-15 1202 K1XYZ 003 47N19E A1C 003 1N1E\n"
       "END-OF-LOG:\n",
       "K1XYZ 47N19E claimed=0.0 category=\n"
       "2: 2001-03-15 12:00 80m A1A 1 1 1N1E\n"
       "3: 2001-03-15 12:01 80m A1B 2 2 1N1E\n"
       "4: 2001-03-15 12:02 80m A1C 3 3 1N1E\n"
       "note 0: no CALLSIGN: line: the call is \"K1XYZ\", the own call of the QSO: lines (2 "
       "lines, first line 3)\n"
       "note 2: the QSO: lines also send as \"K1ABC\" (1 line, first line 2)\n"},
      {"CALLSIGN: WriteUrCallHere, and QSO lines of no call",
       "START-OF-LOG: 3.0\nCALLSIGN: WriteUrCallHere\n"
       "QSO: 3500 CW 2001-03-15 1200 WriteUrCallHere 001 47N19E A1A 001 1N1E\n"
       "END-OF-LOG:\n",
       "not ok: no call\n"},
      {"no CALLSIGN: and no QSO lines", "START-OF-LOG: 3.0\nEND-OF-LOG:\n", "not ok: no call\n"},
      {"no QSO lines", kStart + "END-OF-LOG:\n",
       "N0CALL 0N0E claimed=0.0 category=\nnote 0: no QSO: lines: a log of 0 QSOs\n"},
      {"sent positions that differ: the most frequent holds",
       kStart + "QSO: 3500 CW 2001-03-15 1200 N0CALL 001 48N19E A1A 001 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1201 N0CALL 002 47N19E A1B 002 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1202 N0CALL 003 47N19E A1C 003 1N1E\n"
                "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n"
       "4: 2001-03-15 12:00 80m A1A 1 1 1N1E\n"
       "5: 2001-03-15 12:01 80m A1B 2 2 1N1E\n"
       "6: 2001-03-15 12:02 80m A1C 3 3 1N1E\n"
       "note 5: the QSO: lines send other positions than 47N19E (2 lines, first line 5), which "
       "holds: 48N19E (1 line, first line 4)\n"},
      {"sent positions as often each: the earliest holds",
       kStart + "QSO: 3500 CW 2001-03-15 1200 N0CALL 001 48N19E A1A 001 1N1E\n"
                "QSO: 3500 CW 2001-03-15 1201 N0CALL 002 47N19E A1B 002 1N1E\n"
                "END-OF-LOG:\n",
       "N0CALL 48N19E claimed=0.0 category=\n"
       "4: 2001-03-15 12:00 80m A1A 1 1 1N1E\n"
       "5: 2001-03-15 12:01 80m A1B 2 2 1N1E\n"
       "note 4: the QSO: lines send other positions than 48N19E (1 line, first line 4), which "
       "holds: 47N19E (1 line, first line 5)\n"},
      {"Cabrillo 2.0: CATEGORY:, CHECKLOG",
       "START-OF-LOG: 2.0\nCALLSIGN: N0CALL\nCATEGORY: checklog\n"
       "CATEGORY-OPERATOR: SINGLE-OP\n" +
           kZelkCabrilloLine + "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=CHECKLOG\n"
       "5: 2001-03-15 12:04 80m I2XYZ 1 334 45N9E\n"},
      {"Cabrillo 3.0 with the 2.0 tag only",
       kStart + "CATEGORY: SINGLE-OP   ALL  LOW\n" + kZelkCabrilloLine + "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=SINGLE-OP ALL LOW\n"
       "5: 2001-03-15 12:04 80m I2XYZ 1 334 45N9E\n"},
      {"no END-OF-LOG:, and text after it", kStart + kZelkCabrilloLine,
       "N0CALL 47N19E claimed=0.0 category=\n" + kZelkCabrilloQso +
           "note 0: no END-OF-LOG: line: the file may be cut\n"},
      {"the last line without its line feed",
       kStart + kZelkCabrilloLine.substr(0, kZelkCabrilloLine.size() - 1) + "\r",
       "N0CALL 47N19E claimed=0.0 category=\n" + kZelkCabrilloQso +
           "note 0: no END-OF-LOG: line: the file may be cut\n"},
      {"a Ctrl-Z after the log, as MS-DOS ends a text",
       kStart + kZelkCabrilloLine + "END-OF-LOG:\r\n\x1a\r\nmore\r\n",
       "N0CALL 47N19E claimed=0.0 category=\n" + kZelkCabrilloQso},
      {"text after END-OF-LOG:", kStart + kZelkCabrilloLine + "END-OF-LOG:\n\n" + kZelkCabrilloLine,
       "N0CALL 47N19E claimed=0.0 category=\n" + kZelkCabrilloQso +
           "note 7: text after END-OF-LOG: not read\n"},
      {"a claimed score that does not read, a second CALLSIGN:",
       kStart + "CLAIMED-SCORE: 1,467\nCALLSIGN: K1ABC\n" + kZelkCabrilloLine + "END-OF-LOG:\n",
       "N0CALL 47N19E claimed=0.0 category=\n"
       "6: 2001-03-15 12:04 80m I2XYZ 1 334 45N9E\n"
       "note 4: the claimed score does not read: \"1,467\"\n"
       "note 5: another CALLSIGN: \"K1ABC\": the first, \"N0CALL\", holds\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DumpSubmission(ReadSubmission("log.cbr", c.text)), c.expected) << c.name;
  }
}

TEST(CabrilloSubmissionReaderTest, ReadsWhatZelkCabrilloWrites) {
  TempFolder folder;
  const fs::path sample = fs::path(ZELK_EXAMPLES) / "layout1";
  fs::copy_file(sample / "contest.log", folder.File("contest.log"));
  fs::copy_file(sample / "RORERO.CFG", folder.File("RORERO.CFG"));
  // An hour's offset carries the times; the own call has a "/" part.
  ASSERT_EQ(RunProgram(ZELK_CABRILLO_BINARY, folder.path(), "-o log.cbr /t:3600 /c:hb9/dl1abc/p")
                .exit_code,
            0);
  const SubmissionRead read = ReadSubmission("log.cbr", folder.Read("log.cbr"));
  const std::string dump = DumpSubmission(read);
  EXPECT_EQ(dump.substr(0, dump.find('\n', dump.find('\n') + 1) + 1),
            "HB9/DL1ABC/P 47N19E claimed=1467.0 category=\n"
            "7: 2001-03-15 13:04 80m I2XYZ 1 334 45N9E\n");
  EXPECT_EQ(read.submission.format, SubmissionFormat::kCabrillo3);
  EXPECT_EQ(read.submission.qsos.size(), 24u);
  EXPECT_TRUE(read.submission.notes.empty());
}

}  // namespace
}  // namespace zelk

// What ReadSubmission takes a text for, by its content alone, and ReadSubmissionFile on files
// that can and cannot be read.

#include "judge/submission_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "judge/input_files.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

const std::string kZelkOut =
    "Vodariv Edo \"Memorial of Orvo Tallmark\" (\"ZELK\")\r\n"
    "Country:                            Call: N0CALL \r\n"
    "Default Exchange: QSOnr 47n  19o\r\n"
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\r\n"
    "15-03-01  12:34 CW    3.5 X1AA             001  017 55n37o        26     \r\n"
    "\r\n\r\n-------------------------------\r\nZELK log maker v1.1\r\n";
const std::string kCabrilloBody =
    "CALLSIGN: N0CALL\nQSO: 3500 CW 2001-03-15 1234 N0CALL 001 47N19E X1AA 017 55N37E\n"
    "END-OF-LOG:\n";

struct Case {
  const char* name;
  std::string text;
  // "zelk", "cabrillo 2" or "cabrillo 3" and the QSOs read; or "not ok: REASON".
  std::string expected;
};

std::string Outcome(const SubmissionRead& read) {
  if (!read.ok) return "not ok: " + read.reason;
  const char* format = read.submission.format == SubmissionFormat::kZelkOut     ? "zelk"
                       : read.submission.format == SubmissionFormat::kCabrillo2 ? "cabrillo 2"
                                                                                : "cabrillo 3";
  return std::string(format) + " " + std::to_string(read.submission.qsos.size());
}

TEST(SubmissionReaderTest, TellsTheFormatByTheFirstLine) {
  const std::string not_one = std::string("not ok: ") + kNotASubmission;
  const Case cases[] = {
      {"ZELK.OUT", kZelkOut, "zelk 1"},
      {"ZELK.OUT after a byte order mark and blank lines", "\xef\xbb\xbf\r\n  \r\n" + kZelkOut,
       "zelk 1"},
      {"Cabrillo 3.0", "START-OF-LOG: 3.0\n" + kCabrilloBody, "cabrillo 3 1"},
      {"Cabrillo 2.0", "START-OF-LOG: 2.0\n" + kCabrilloBody, "cabrillo 2 1"},
      {"Cabrillo 3", "START-OF-LOG:3\n" + kCabrilloBody, "cabrillo 3 1"},
      {"Cabrillo 2.00, lower case, CR LF", "start-of-log: 2.00\r\n" + kCabrilloBody,
       "cabrillo 2 1"},
      {"Cabrillo 4.0", "START-OF-LOG: 4.0\n" + kCabrilloBody,
       "not ok: a Cabrillo log of version \"4.0\", not 2.0 or 3.0"},
      {"Cabrillo of no version", "START-OF-LOG:\n" + kCabrilloBody,
       "not ok: a Cabrillo log of version \"\", not 2.0 or 3.0"},
      {"Cabrillo 3.0 after another line", "Hello\nSTART-OF-LOG: 3.0\n" + kCabrilloBody, not_one},
      {"ZELK.OUT's title not on the first line", "\x1a" + kZelkOut, not_one},
      {"the listing alone", kZelkOut.substr(kZelkOut.find("DATE")), not_one},
      {"an empty file", "", not_one},
      {"blank lines", "\n\r\n \t \n", not_one},
      {"binary junk", std::string("\0\x01\xff\xfe\n\0START-OF-LOG: 3.0\n", 24), not_one},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Outcome(ReadSubmission("file", c.text)), c.expected) << c.name;
  }
}

TEST(SubmissionReaderTest, TakesEveryByteOfEveryLine) {
  // Every byte, NUL and line ends too, in every line of each kind of file: whatever is read,
  // each QSO is on a contest band and on a line of the file.
  for (const std::string& base : {kZelkOut, "START-OF-LOG: 3.0\n" + kCabrilloBody}) {
    for (size_t at = 0; at < base.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = base;
        text[at] = static_cast<char>(byte);
        const SubmissionRead read = ReadSubmission("file", text);
        const auto lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n') + 1);
        ASSERT_EQ(read.ok, read.reason.empty());
        for (const LoggedQso& qso : read.submission.qsos) {
          ASSERT_TRUE(qso.band == 160 || qso.band == 80 || qso.band == 40 || qso.band == 20 ||
                      qso.band == 15 || qso.band == 10);
          ASSERT_GE(qso.line, 1);
          ASSERT_LE(qso.line, lines);
        }
      }
    }
  }
}

TEST(SubmissionReaderTest, ListsAThousandNotesOneByOneAndCountsTheRest) {
  const std::string listing_end = kZelkOut.substr(kZelkOut.find("\r\n\r\n") + 2);
  std::string zelk_out = kZelkOut.substr(0, kZelkOut.size() - listing_end.size());
  std::string cabrillo = "START-OF-LOG: 3.0\n" + kCabrilloBody.substr(0, kCabrilloBody.find("END"));
  for (int i = 0; i < 1500; ++i) {
    zelk_out += "junk\r\n";
    cabrillo += "junk\n";
  }
  zelk_out += listing_end;
  const std::vector<SubmissionNote> zelk_notes =
      ReadSubmission("ZELK.OUT", zelk_out).submission.notes;
  ASSERT_EQ(zelk_notes.size(), 1002u);
  EXPECT_EQ(zelk_notes[999].line, 1005);
  EXPECT_EQ(zelk_notes[1000].text, "no final score on the summary sheet: 0 claimed");
  EXPECT_EQ(zelk_notes[1001].text, "500 more notes, not listed one by one, on lines 1006 to 1505");
  const std::vector<SubmissionNote> cabrillo_notes =
      ReadSubmission("log.cbr", cabrillo).submission.notes;
  ASSERT_EQ(cabrillo_notes.size(), 1002u);
  EXPECT_EQ(cabrillo_notes[1000].text, "no END-OF-LOG: line: the file may be cut");
  EXPECT_EQ(cabrillo_notes[1001].text,
            "500 more notes, not listed one by one, on lines 1004 to 1503");
}

TEST(SubmissionReaderTest, ReadsAFileWithItsPathAndTime) {
  TempFolder folder;
  folder.Write("ZELK.OUT", kZelkOut);
  const SubmissionRead read = ReadSubmissionFile({folder.File("ZELK.OUT"), 1234567890, ""});
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_EQ(read.submission.file, folder.File("ZELK.OUT"));
  EXPECT_EQ(read.submission.modified, 1234567890);
  EXPECT_EQ(read.submission.call, "N0CALL");

  const SubmissionRead refused = ReadSubmissionFile({folder.File("x"), 5, "permission denied"});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.reason, "permission denied");
  EXPECT_EQ(refused.submission.file, folder.File("x"));
  EXPECT_EQ(refused.submission.modified, 5);

  const SubmissionRead missing = ReadSubmissionFile({folder.File("gone"), 0, ""});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.reason, "no such file");
  EXPECT_EQ(missing.submission.file, folder.File("gone"));
}

}  // namespace
}  // namespace zelk

// WriteCabrilloLog with header tags and with QSOs that the time offset carries out of the
// calendar, on logs read and scored as zelk-cabrillo reads them. The program's own output is
// compared whole in cabrillo_cases_test.cpp.

#include "cabrillo/cabrillo_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Notes the line of every stored QSO, as the program's reporter does.
class LineNoter final : public LogReporter {
 public:
  explicit LineNoter(QsoLineNumbers& lines) : lines_(lines) {}
  void LogMissing(const std::string&) override {}
  void SkippedLine(int32_t, std::string_view, const LineVerdict&) override {}
  void CoordinateWarning(int32_t, const std::string&, std::string_view, const QsoRecord&) override {
  }
  void QsoStored(int32_t line_number, const QsoRecord& qso) override {
    lines_.Add(line_number, qso);
  }

 private:
  QsoLineNumbers& lines_;
};

// Every QSO left out, as "LINE CALL: reason".
class LeftOutList final : public CabrilloReporter {
 public:
  void QsoLeftOut(int32_t line_number, const QsoRecord& qso, std::string_view reason) override {
    text += std::to_string(line_number) + " " + qso.Call.str() + ": " + std::string(reason) + "\n";
  }
  std::string text;
};

struct Written {
  std::string log;
  std::string left_out;
  CabrilloWritten counts;
};

Written Write(const std::string& log, double time_offset, const CabrilloHeader& header) {
  TempFolder folder;
  folder.Write("contest.log", log);
  RunSettings settings;
  settings.input_file = folder.File("contest.log");
  settings.own_call = "N0CALL";
  settings.time_offset = time_offset;
  CoordinateParser coordinates;
  QsoLineNumbers lines;
  LineNoter noter(lines);
  auto scored = std::make_unique<ScoredLog>();
  EXPECT_EQ(ReadAndScoreLog(settings, coordinates, noter, nullptr, *scored), ScoreOutcome::kScored);
  StringOutput out;
  LeftOutList left_out;
  Written written;
  written.counts = WriteCabrilloLog(settings, header, *scored, lines, left_out, out);
  written.log = out.text();
  written.left_out = left_out.text;
  return written;
}

const char kLog[] =
    "; the last QSO of the calendar, one of 2001 and the first of year 100\n"
    "14.0 31-12-9999 23:00 X1AA 599 599 001 55N37E\n"
    "\n"
    "14.0 01-01-2001 10:00 X2AA 599 599 002 55N37E\n"
    "7.0 01-01-0100 00:30 X3AA 599 599 003 50N30E\n";

constexpr char kOut[] = "the time offset carries its time out of the calendar (years 1 to 9999)";

struct Case {
  const char* what;
  double time_offset;
  std::vector<std::string> qso_dates;  // of the QSO: lines written
  std::string left_out;
};

const Case kCases[] = {
    {"no offset", 0, {"9999-12-31 2300", "2001-01-01 1000", "0100-01-01 0030"}, ""},
    {"just inside the calendar",
     3599,
     {"9999-12-31 2359", "2001-01-01 1059", "0100-01-01 0129"},
     ""},
    {"past its last day",
     3600,
     {"2001-01-01 1100", "0100-01-01 0130"},
     std::string("2 X1AA: ") + kOut + "\n"},
    {"before its first day",
     -3.2e9,
     {"9898-08-05 2206", "1899-08-07 0906"},
     std::string("5 X3AA: ") + kOut + "\n"},
    {"far out both ways",
     1e12,
     {},
     std::string("2 X1AA: ") + kOut + "\n4 X2AA: " + kOut + "\n5 X3AA: " + kOut + "\n"},
    {"far out both ways",
     -1e12,
     {},
     std::string("2 X1AA: ") + kOut + "\n4 X2AA: " + kOut + "\n5 X3AA: " + kOut + "\n"},
};

TEST(CabrilloLogTest, LeavesOutQsosThatTheTimeOffsetCarriesOutOfTheCalendar) {
  for (const Case& c : kCases) {
    const Written written = Write(kLog, c.time_offset, CabrilloHeader{});
    std::vector<std::string> dates;
    for (size_t at = written.log.find("\nQSO:"); at != std::string::npos;
         at = written.log.find("\nQSO:", at + 1)) {
      dates.push_back(written.log.substr(at + 15, 15));
    }
    EXPECT_EQ(dates, c.qso_dates) << c.what;
    EXPECT_EQ(written.left_out, c.left_out) << c.what;
    EXPECT_TRUE(written.counts.ok);
    EXPECT_EQ(written.counts.qsos, static_cast<int32_t>(c.qso_dates.size())) << c.what;
    EXPECT_EQ(written.counts.left_out, 3 - written.counts.qsos) << c.what;
    EXPECT_EQ(written.log.find("0000-00-00"), std::string::npos) << c.what;
    EXPECT_TRUE(written.log.ends_with("END-OF-LOG:\n")) << c.what;
  }
}

TEST(CabrilloLogTest, WritesTheHeaderTagsGivenInTheirPlaces) {
  CabrilloHeader header;
  for (const auto& [tag, value] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"SOAPBOX", "Great fun"},
           {"EMAIL", "ann@example.org"},
           {"ADDRESS", "Main Street 1"},
           {"ADDRESS", "Rotterdam"},
           {"NAME", "Ann Smith"},
           {"OPERATORS", "n0call"},
           {"LOCATION", "dx"},
           {"CLUB", "Rotterdam CC"},
           {"CATEGORY-OVERLAY", "rookie"},
           {"CATEGORY-TIME", "6-hours"},
           {"CATEGORY-TRANSMITTER", "one"},
           {"CATEGORY-STATION", "portable"},
           {"CATEGORY-POWER", "qrp"},
           {"CATEGORY-BAND", "all"},
           {"CATEGORY-ASSISTED", "non-assisted"},
           {"CATEGORY-OPERATOR", "single-op"},
           {"SOAPBOX", "73"},
       }) {
    SetHeaderValue(header, *FindHeaderTag(tag), value);
  }
  const std::string qso =
      "QSO: 14000 CW 2001-01-01 1000 N0CALL        001 43N23E X2AA          002 55N37E\n";
  EXPECT_EQ(Write("14.0 01-01-2001 10:00 X2AA 599 599 002 55N37E\n", 0, header).log,
            "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: N0CALL\nCATEGORY-MODE: CW\n"
            "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-ASSISTED: NON-ASSISTED\n"
            "CATEGORY-BAND: ALL\nCATEGORY-POWER: QRP\nCATEGORY-STATION: PORTABLE\n"
            "CATEGORY-TRANSMITTER: ONE\nCATEGORY-TIME: 6-HOURS\nCATEGORY-OVERLAY: ROOKIE\n"
            "CLAIMED-SCORE: 76\n"
            "CLUB: Rotterdam CC\nLOCATION: DX\nOPERATORS: N0CALL\nNAME: Ann Smith\n"
            "ADDRESS: Main Street 1\nADDRESS: Rotterdam\nEMAIL: ann@example.org\n"
            "CREATED-BY: zelk-cabrillo " ZELK_VERSION
            "\n"
            "SOAPBOX: Great fun\nSOAPBOX: 73\n" +
                qso + "END-OF-LOG:\n");
  // Only the tags given.
  CabrilloHeader power;
  SetHeaderValue(power, *FindHeaderTag("CATEGORY-POWER"), "low");
  EXPECT_EQ(Write("14.0 01-01-2001 10:00 X2AA 599 599 002 55N37E\n", 0, power).log,
            "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: N0CALL\nCATEGORY-MODE: CW\n"
            "CATEGORY-POWER: LOW\nCLAIMED-SCORE: 76\nCREATED-BY: zelk-cabrillo " ZELK_VERSION "\n" +
                qso + "END-OF-LOG:\n");
}

}  // namespace
}  // namespace zelk

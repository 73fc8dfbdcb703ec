#include "import/cabrillo_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

// The fields of every record: "NAME=value ..." with records separated by "; ".
std::string DumpRecords(const SourceLog& log) {
  std::string dump;
  for (const SourceRecord& record : log.records) {
    if (!dump.empty()) dump += "; ";
    dump += std::to_string(record.line) + ":";
    for (const SourceField& field : record.fields) dump += " " + field.name + "=" + field.value;
  }
  return dump;
}

struct Case {
  const char* what;
  const char* qso;  // the text after "QSO:"
  const char* fields;
};

const Case kCases[] = {
    {"serial and position each way", " 3512 CW 2026-03-15 1234 N0CALL 001 43N23E YU1ABC 017 55N37E",
     "2: FREQ=3.512 MODE=CW QSO_DATE=20260315 TIME_ON=1234 STATION_CALLSIGN=N0CALL CALL=YU1ABC "
     "STX_STRING=001 43N23E SRX_STRING=017 55N37E STX=001 SRX=017"},
    {"tabs, runs of blanks and a transmitter number",
     "\t7025\tCW 2026-03-15  1205 N0CALL   002 43N23E\tUA3AA  005 56N38E   1",
     "2: FREQ=7.025 MODE=CW QSO_DATE=20260315 TIME_ON=1205 STATION_CALLSIGN=N0CALL CALL=UA3AA "
     "STX_STRING=002 43N23E SRX_STRING=005 56N38E STX=002 SRX=005"},
    {"an RST before each serial",
     " 14022 CW 2026-03-15 1210 N0CALL 599 003 43N23E OH1XX 599 211 60N22E",
     "2: FREQ=14.022 MODE=CW QSO_DATE=20260315 TIME_ON=1210 STATION_CALLSIGN=N0CALL CALL=OH1XX "
     "STX_STRING=599 003 43N23E SRX_STRING=599 211 60N22E STX=003 SRX=211"},
    {"a received exchange without position", " 28018 CW 2026-03-15 1220 N0CALL 005 43N23E ZELK 001",
     "2: FREQ=28.018 MODE=CW QSO_DATE=20260315 TIME_ON=1220 STATION_CALLSIGN=N0CALL CALL=ZELK "
     "STX_STRING=005 43N23E SRX_STRING=001 STX=005 SRX=001"},
    {"a sent exchange without position", " 1830 CW 2026-03-15 1225 N0CALL 006 JA1ZZ 088 35N139E",
     "2: FREQ=1.830 MODE=CW QSO_DATE=20260315 TIME_ON=1225 STATION_CALLSIGN=N0CALL CALL=JA1ZZ "
     "STX_STRING=006 SRX_STRING=088 35N139E STX=006 SRX=088"},
    {"no exchange", " 3512 CW 2026-03-15 1234 N0CALL YU1ABC",
     "2: FREQ=3.512 MODE=CW QSO_DATE=20260315 TIME_ON=1234 STATION_CALLSIGN=N0CALL CALL=YU1ABC "
     "STX_STRING= SRX_STRING="},
    {"a date in another form and a band instead of kHz", " 7 CW 15-03-2026 1234 N0CALL",
     "2: FREQ=0.007 MODE=CW QSO_DATE=15-03-2026 TIME_ON=1234 STATION_CALLSIGN=N0CALL"},
    {"nothing", "", "2:"},
};

TEST(CabrilloReaderTest, SplitsQsoLinesIntoAdifFields) {
  for (const Case& c : kCases) {
    std::string text = std::string("START-OF-LOG: 3.0\nQSO:") + c.qso + "\nEND-OF-LOG:\n";
    EXPECT_EQ(DumpRecords(ReadCabrillo(text)), c.fields) << c.what;
  }
}

TEST(CabrilloReaderTest, ReadsOnlyBetweenStartAndEndWithTagsInAnyCase) {
  SourceLog log = ReadCabrillo(
      "\xEF\xBB\xBFQSO: 3512 CW 2026-03-15 1200 NOTME 1 1N1E XX1XX 1 1N1E\r\n"
      "start-of-log: 2.0\r\n"
      "Callsign:  N0CALL \r\n"
      "CONTEST: ZELK\r\n"
      "qso: 3512 CW 2026-03-15 1201 N0CALL 001 43N23E YU1ABC 017 55N37E\r\n"
      "X-QSO: 3512 CW 2026-03-15 1202 N0CALL 002 43N23E UA3AA 005 56N38E\r\n"
      "SOAPBOX: QSO: in a soapbox is text\r\n"
      "End-Of-Log:\r\n"
      "QSO: 3512 CW 2026-03-15 1300 N0CALL 009 43N23E AFTER 1 1N1E\r\n");
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].line, 5);
  EXPECT_EQ(*log.records[0].Find("CALL"), "YU1ABC");
  ASSERT_EQ(log.notes.size(), 1u);
  EXPECT_EQ(log.notes[0].line, 6);
  EXPECT_EQ(log.notes[0].kind, "X-QSO");
  EXPECT_EQ(*log.notes[0].record.Find("CALL"), "UA3AA");
  ASSERT_NE(log.header.Find("CALLSIGN"), nullptr);
  EXPECT_EQ(*log.header.Find("CALLSIGN"), "N0CALL");
  EXPECT_EQ(*log.header.Find("SOAPBOX"), "QSO: in a soapbox is text");
}

}  // namespace
}  // namespace zelk

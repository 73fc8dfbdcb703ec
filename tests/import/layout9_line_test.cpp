#include "import/layout9_line.h"

#include <gtest/gtest.h>

#include <string>

#include "import/cabrillo_reader.h"

namespace zelk {
namespace {

constexpr const char* kSourceNames[kPositionSourceCount] = {"exchange", "APP", "QTH", "LAT/LON",
                                                            "GRIDSQUARE"};

// A record of a CW QSO on 80 m that converts, changed by `changes`: "NAME=value" pairs
// separated by "|"; a value replaces the field of that name (or is added), "NAME=-" drops it.
SourceRecord Record(std::string_view changes) {
  SourceRecord record;
  record.fields = {{"CALL", "YU1ABC"}, {"QSO_DATE", "20260315"}, {"TIME_ON", "1234"},
                   {"FREQ", "3.512"},  {"MODE", "CW"},           {"STX", "1"},
                   {"SRX", "17"},      {"SRX_STRING", "55N37E"}};
  while (!changes.empty()) {
    size_t bar = changes.find('|');
    std::string_view change = changes.substr(0, bar);
    changes.remove_prefix(bar == std::string_view::npos ? changes.size() : bar + 1);
    size_t equals = change.find('=');
    std::string name(change.substr(0, equals));
    std::string value(change.substr(equals + 1));
    std::erase_if(record.fields, [&](const SourceField& field) { return field.name == name; });
    if (value != "-") record.fields.push_back({name, value});
  }
  return record;
}

// "LINE [SOURCE]" or "error: REASON".
std::string Dump(const ConvertedRecord& converted) {
  if (!converted.converted) return "error: " + JoinedFaults(converted.faults);
  return converted.line + " [" + kSourceNames[static_cast<int>(converted.source)] + "]";
}

struct Case {
  const char* changes;
  const char* result;
};

const Case kCases[] = {
    {"", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    // Call.
    {"CALL=yu1abc/p", "15-03-26 12:34 CW 3.5 YU1ABC/P 001 017 55N37E [exchange]"},
    {"CALL=-", "error: no call"},
    {"CALL=YU1 ABC", "error: call \"YU1 ABC\" is not a call sign"},
    {"CALL=ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGH",
     "error: call ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ... is longer than 47 characters"},
    // Date and time.
    {"TIME_ON=123459", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"TIME_ON=0005", "15-03-26 00:05 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"TIME_ON=2400", "error: time 2400 is not hhmm or hhmmss"},
    {"TIME_ON=12:34", "error: time 12:34 is not hhmm or hhmmss"},
    {"TIME_ON=-", "error: no time"},
    {"QSO_DATE=20000101", "01-01-00 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"QSO_DATE=20991231", "31-12-99 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"QSO_DATE=19991231", "error: date 19991231 is not in the years 2000 to 2099"},
    {"QSO_DATE=21000101", "error: date 21000101 is not in the years 2000 to 2099"},
    {"QSO_DATE=20260230", "error: date 20260230 is not a date"},
    {"QSO_DATE=2026-03-15", "error: date 2026-03-15 is not a date"},
    {"QSO_DATE=-", "error: no date"},
    // Band: FREQ first, else BAND; the nominal frequency is written.
    {"FREQ=1.8305", "15-03-26 12:34 CW 1.8 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=3.99999", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=7.0255", "15-03-26 12:34 CW 7 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=14", "15-03-26 12:34 CW 14 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=21.050", "15-03-26 12:34 CW 21 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=29.7", "15-03-26 12:34 CW 28 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=7,012", "15-03-26 12:34 CW 7 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=10.120|BAND=30M", "error: frequency 10.120 MHz is not in a contest band"},
    {"FREQ=4.0", "error: frequency 4.0 MHz is not in a contest band"},
    {"FREQ=-|BAND=80M", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=-|BAND=160m", "15-03-26 12:34 CW 1.8 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=|BAND=10M", "15-03-26 12:34 CW 28 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=abc|BAND=40M", "15-03-26 12:34 CW 7 YU1ABC 001 017 55N37E [exchange]"},
    {"FREQ=-|BAND=17M", "error: band 17M is not a contest band"},
    {"FREQ=-|BAND=2M", "error: band 2M is not a contest band"},
    {"FREQ=abc", "error: frequency abc is not a number"},
    {"FREQ=-", "error: no frequency or band"},
    // Mode.
    {"MODE=cw", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"MODE=-", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"MODE=SSB", "error: mode SSB is not CW"},
    // Sent serial: STX, else the first whole number of STX_STRING.
    {"STX=-|STX_STRING=5NN 012 43N23E", "15-03-26 12:34 CW 3.5 YU1ABC 012 017 55N37E [exchange]"},
    {"STX=0|STX_STRING=7", "15-03-26 12:34 CW 3.5 YU1ABC 007 017 55N37E [exchange]"},
    {"STX=1234", "15-03-26 12:34 CW 3.5 YU1ABC 1234 017 55N37E [exchange]"},
    {"STX=-|STX_STRING=43N23E", "error: no sent serial (sent exchange \"43N23E\")"},
    {"STX=-", "error: no sent serial"},
    {"STX=32768", "error: sent serial 32768 is not 1 to 32767"},
    // Received serial: SRX, else SRX_STRING, else the APP_ field of the position.
    {"SRX=-|SRX_STRING=017 55N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"SRX=-|SRX_STRING=55N37E,17", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"SRX=-|SRX_STRING=599 017 55N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"SRX=-|SRX_STRING=599 55N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 599 55N37E [exchange]"},
    {"SRX=-|SRX_STRING=#0017/55N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"SRX=-|SRX_STRING=-|APP_N1MM_EXCHANGE1=5 56n38e",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 005 56N38E [APP]"},
    {"SRX=-", "error: no received serial (received exchange \"55N37E\")"},
    {"SRX=99999", "error: received serial 99999 is not 1 to 32767"},
    // Partner position: exchange, APP_ fields, QTH, LAT/LON, GRIDSQUARE.
    {"SRX_STRING=17 55n 37o", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {"SRX_STRING=017 33S70W|LAT=N055 45.000|LON=E037 37.000",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 33S70W [exchange]"},
    {"SRX_STRING=95N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 95N37E [exchange]"},
    {"SRX_STRING=-|APP_N1MM_EXCHANGE1=55N37E", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [APP]"},
    {"SRX_STRING=-|APP_N1MM_SENTEXCHANGE=43N23E|APP_X_MYEXCH=43N23E", "error: no partner position"},
    {"SRX_STRING=-|QTH=Moscow 55n37e", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [QTH]"},
    {"SRX_STRING=-|LAT=N055 45.000|LON=e037 30.000|GRIDSQUARE=JJ00",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 56N38E [LAT/LON]"},
    {"SRX_STRING=-|LAT=S033 30.000|LON=W070 29.999",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 34S70W [LAT/LON]"},
    {"SRX_STRING=-|LAT=N055 45.000|GRIDSQUARE=KO85",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 56N37E [GRIDSQUARE]"},
    {"SRX_STRING=-|LAT=N095 00.000|LON=E037 00.000|GRIDSQUARE=ko85ul",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N38E [GRIDSQUARE]"},
    {"SRX_STRING=-|GRIDSQUARE=GF05", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 35S59W [GRIDSQUARE]"},
    {"SRX_STRING=-|GRIDSQUARE=IJ00", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 1N19W [GRIDSQUARE]"},
    {"SRX_STRING=-|GRIDSQUARE=II99xx", "15-03-26 12:34 CW 3.5 YU1ABC 001 017 0N0E [GRIDSQUARE]"},
    {"SRX_STRING=-|GRIDSQUARE=ZZ99", "error: no partner position"},
    {"SRX_STRING=017 43.5N23E", "error: no partner position (received exchange \"017 43.5N23E\")"},
    {"SRX_STRING=017 -5N5E", "error: no partner position (received exchange \"017 -5N5E\")"},
    {"SRX_STRING=-", "error: no partner position"},
    // Every fault of a record, in the order of the line's parts.
    {"FREQ=10.120|SRX_STRING=012",
     "error: frequency 10.120 MHz is not in a contest band; no partner position (received "
     "exchange \"012\")"},
    {"QSO_DATE=19991231|TIME_ON=2400|STX=0|SRX=40000",
     "error: date 19991231 is not in the years 2000 to 2099; time 2400 is not hhmm or hhmmss; no "
     "sent serial; received serial 40000 is not 1 to 32767"},
    {"CALL=-|QSO_DATE=-|TIME_ON=-|MODE=SSB|FREQ=-|STX=-|SRX=-|SRX_STRING=-",
     "error: no call; no date; no time; mode SSB is not CW; no frequency or band; no sent serial; "
     "no received serial; no partner position"},
};

TEST(Layout9LineTest, SelectsTheFieldsOfEachValue) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Dump(ConvertRecord(Record(c.changes))), c.result) << c.changes;
  }
}

struct CabrilloCase {
  const char* qso;  // the text after "QSO:"
  const char* result;
};

// Cabrillo's values are named as a Cabrillo log writes them: the frequency in kHz, the date
// yyyy-mm-dd.
const CabrilloCase kCabrilloCases[] = {
    {" 3512 CW 2026-03-15 1234 N0CALL 001 43N23E YU1ABC 017 55N37E",
     "15-03-26 12:34 CW 3.5 YU1ABC 001 017 55N37E [exchange]"},
    {" 10120 CW 2026-02-30 1234 N0CALL 001 43N23E W1AW 017 42N72W",
     "error: date 2026-02-30 is not a date; frequency 10120 kHz is not in a contest band"},
    {" 3512 CW 1999-12-31 1234 N0CALL 001 43N23E YU1ABC 017 55N37E",
     "error: date 1999-12-31 is not in the years 2000 to 2099"},
    {" 3.5M CW 2026-03-15 1234 N0CALL 001 43N23E YU1ABC 017 55N37E",
     "error: frequency 3.5M is not a number"},
    {"",
     "error: no call; no date; no time; no frequency; no sent serial; no received serial; no "
     "partner position"},
};

TEST(Layout9LineTest, SpeaksInTheTermsOfCabrillo) {
  for (const CabrilloCase& c : kCabrilloCases) {
    SourceLog log = ReadCabrillo(std::string("START-OF-LOG: 3.0\nQSO:") + c.qso + "\n");
    ASSERT_EQ(log.records.size(), 1u) << c.qso;
    EXPECT_EQ(Dump(ConvertRecord(log.records[0], TermsOf(log.format))), c.result) << c.qso;
  }
}

TEST(Layout9LineTest, DescribesARecordForMessages) {
  EXPECT_EQ(DescribeRecord(Record("")), "YU1ABC 2026-03-15 12:34");
  EXPECT_EQ(DescribeRecord(Record("TIME_ON=123456")), "YU1ABC 2026-03-15 12:34");
  EXPECT_EQ(DescribeRecord(Record("CALL=-|QSO_DATE=15.3.26|TIME_ON=-")), "- 15.3.26 -");
}

}  // namespace
}  // namespace zelk

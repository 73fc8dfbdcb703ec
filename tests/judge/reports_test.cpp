// The reports of a judged season, from a small season built by hand (three logs, one QSO of
// each class or more), compared as whole texts: results.csv, logs.csv, verdicts.jsonl, a log
// checking report and summary.txt. The values of the season are the judge's; the reports
// only show them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "judge/json_text.h"
#include "judge/log_checking_report.h"
#include "judge/report_format.h"
#include "judge/report_index.h"
#include "judge/report_logs.h"
#include "judge/report_results.h"
#include "judge/report_summary.h"
#include "judge/report_verdicts.h"
#include "judge/utc_minute.h"
#include "platform/text_output.h"

namespace zelk {
namespace {

int64_t At(const char* stamp) {
  return *ReadUtcStamp(stamp);
}

LoggedQso Qso(int32_t line, const char* stamp, int16_t band, const char* call, int32_t sent,
              int32_t received, Position position) {
  LoggedQso qso;
  qso.line = line;
  qso.minute = At(stamp);
  qso.band = band;
  qso.call = call;
  qso.sent_serial = sent;
  qso.received_serial = received;
  qso.received = position;
  return qso;
}

QsoVerdict Verdict(QsoClass value, double credit = 0, double penalty = 0, QsoRef partner = {}) {
  QsoVerdict verdict;
  verdict.value = value;
  verdict.credit = credit;
  verdict.penalty = penalty;
  verdict.partner = partner;
  return verdict;
}

// A judged log's submission, without its QSOs.
Submission Log(const char* file, SubmissionFormat format, const char* call, Position position,
               double claimed, const char* category) {
  Submission submission;
  submission.file = file;
  submission.format = format;
  submission.call = call;
  submission.position = position;
  submission.claimed_score = claimed;
  submission.category = category;
  return submission;
}

void Count(LogVerdict& log) {
  log.class_counts = {};
  log.credited = 0;
  for (QsoVerdict& verdict : log.qsos) {
    ++log.class_counts[static_cast<size_t>(verdict.value)];
    if (verdict.credit > 0) ++log.credited;
  }
}

// A1A (ranked), B1B (a checklog by its category, its clock 3 minutes fast) and C1C/P (excluded
// by a ruling, beyond latitude 66); D1D sent no log, E1E exists nowhere.
JudgedSeason Season() {
  JudgedSeason season;
  season.logs.resize(3);
  LogVerdict& a = season.logs[0];
  a.submission =
      Log("logs/a1a.cbr", SubmissionFormat::kCabrillo3, "A1A", {48, 16}, 300, "SINGLE-OP");
  a.submission.qsos = {
      Qso(6, "2026-03-14T12:00", 80, "B1B", 1, 1, {50, 14}),
      Qso(7, "2026-03-14T12:05", 80, "B1X", 2, 2, {50, 14}),
      Qso(8, "2026-03-14T12:10", 40, "C1C/P", 3, 1, {70, 20}),
      Qso(9, "2026-03-14T12:15", 40, "D1D", 4, 9, {52, 13}),
      Qso(10, "2026-03-14T12:20", 40, "B1B", 5, 3, {50, 14}),
      Qso(11, "2026-03-14T13:25", 20, "E1E", 6, 1, {40, 0}),
  };
  a.qsos = {
      Verdict(QsoClass::kOk, 54, 0, {1, 0}),
      Verdict(QsoClass::kBustedCall, 0, 54, {1, 1}),
      Verdict(QsoClass::kNil, 0, 126),
      Verdict(QsoClass::kUnverified, 57),
      Verdict(QsoClass::kDupe),
      Verdict(QsoClass::kUnique, 0),
  };
  a.qsos[1].right_call = "B1B";
  a.qsos[5].ruling = "reject";
  a.qsos[5].ruling_reason = "no such station";
  a.rank = 1;
  a.band_changes = 2;
  a.penalty = 180;
  a.checked_score = 0;

  LogVerdict& b = season.logs[1];
  b.submission =
      Log("logs/B1B.OUT", SubmissionFormat::kZelkOut, "B1B", {50, 14}, 1234.5, "CHECKLOG");
  b.submission.qsos = {
      Qso(30, "2026-03-14T12:03", 80, "A1A", 1, 1, {48, 16}),
      Qso(31, "2026-03-14T12:08", 80, "A1A", 2, 20, {48, 16}),
      Qso(32, "2026-03-14T12:13", 15, "C1C/P", 3, 2, {70, 20}),
  };
  // As a reader makes them: a note on line 12, one on a line before it found at the end of
  // the file, one on the whole file; the report lists them by line.
  b.submission.notes = {{12, "on no contest band (10.1 MHz)"},
                        {7, "the own position does not read: \"99N\""},
                        {0, "no final score on the summary sheet: 0 claimed"}};
  b.submission.cut = true;
  b.status = LogStatus::kChecklog;
  b.clock_offset = 3;
  b.qsos = {
      Verdict(QsoClass::kOk, 54, 0, {0, 0}),
      Verdict(QsoClass::kBustedExchange, 0, 0, {0, 1}),
      Verdict(QsoClass::kWrongBand, 0, 0, {2, 0}),
  };
  b.qsos[1].right_serial = 2;
  for (size_t q = 0; q < b.qsos.size(); ++q) {
    b.qsos[q].corrected_minute = b.submission.qsos[q].minute - 3;
  }
  b.band_changes = 1;
  b.checked_score = 54;
  b.position_flag = Position{50, 41};

  LogVerdict& c = season.logs[2];
  c.submission = Log("logs/c1c,p.cbr", SubmissionFormat::kCabrillo2, "C1C/P", {70, 20}, 99.9,
                     "SINGLE-OP, \"QRP\"");
  c.submission.qsos = {
      Qso(5, "2026-03-14T12:10", 20, "B1B", 1, 3, {50, 14}),
      Qso(6, "2026-03-14T12:30", 80, "D1D", 2, 7, {52, 31}),
      Qso(7, "2026-03-13T23:00", 80, "A1A", 3, 1, {48, 16}),
  };
  c.status = LogStatus::kExcluded;
  c.qsos = {
      Verdict(QsoClass::kWrongBand, 0, 0, {1, 2}),
      Verdict(QsoClass::kBustedExchange),
      Verdict(QsoClass::kOutOfPeriod),
  };
  c.qsos[1].right_position = Position{52, 13};
  c.band_changes = 1;

  for (LogVerdict& log : season.logs) {
    for (size_t q = 0; q < log.qsos.size(); ++q) {
      if (log.clock_offset == 0) log.qsos[q].corrected_minute = log.submission.qsos[q].minute;
    }
    Count(log);
  }
  season.absent = {{"D1D", 2, Position{52, 13}}, {"E1E", 1, std::nullopt}};
  return season;
}

Rulings SeasonRulings() {
  Rulings rulings;
  rulings.file = "rulings.txt";
  rulings.exclude = {{"C1C/P", 2}};
  rulings.qsos = {{3, "A1A", At("2026-03-14T13:25"), "E1E", false, "no such station"}};
  return rulings;
}

JudgeRules SeasonRules() {
  JudgeRules rules;
  rules.period_from = At("2026-03-14T12:00");
  rules.period_to = At("2026-03-15T11:59");
  return rules;
}

std::vector<FileOutcome> Files() {
  std::vector<FileOutcome> files(5);
  files[0] = {"logs/c1c,p.cbr", SubmissionFormat::kCabrillo2, "C1C/P", 3, FileFate::kJudged, ""};
  files[1] = {"logs/a1a.cbr", SubmissionFormat::kCabrillo3, "A1A", 6, FileFate::kJudged, ""};
  files[2] = {"junk.bin", std::nullopt,          "",
              0,          FileFate::kUnreadable, "not a ZELK.OUT file or a Cabrillo log"};
  files[3] = {"logs/B1B.OUT", SubmissionFormat::kZelkOut, "B1B", 3, FileFate::kJudged, ""};
  files[4] = {"logs/a1a-old.cbr",
              SubmissionFormat::kCabrillo3,
              "A1A",
              2,
              FileFate::kSetAside,
              "logs/a1a.cbr of A1A counts: it is newer"};
  return files;
}

constexpr char kLogs[] = R"(file,format,call,qsos,notes,status,reason
junk.bin,,,,,unreadable,not a ZELK.OUT file or a Cabrillo log
logs/B1B.OUT,ZELK.OUT,B1B,3,3,checklog,category CHECKLOG; cut short: judged on what was read
logs/a1a-old.cbr,Cabrillo 3.0,A1A,2,,set aside,logs/a1a.cbr of A1A counts: it is newer
logs/a1a.cbr,Cabrillo 3.0,A1A,6,0,judged,
"logs/c1c,p.cbr",Cabrillo 2.0,C1C/P,3,0,excluded,"exclude ruling, rulings.txt:2"
)";

constexpr char kVerdicts[] =
    R"({"log":"A1A","file":"logs/a1a.cbr","line":6,"date":"2026-03-14","time":"12:00","band":80,"call":"B1B","class":"ok","credit":54,"penalty":0,"partner_file":"logs/B1B.OUT","partner_line":30,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:00","ruling":null,"ruling_reason":null}
{"log":"A1A","file":"logs/a1a.cbr","line":7,"date":"2026-03-14","time":"12:05","band":80,"call":"B1X","class":"busted-call","credit":0,"penalty":54,"partner_file":"logs/B1B.OUT","partner_line":31,"right_call":"B1B","right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:05","ruling":null,"ruling_reason":null}
{"log":"A1A","file":"logs/a1a.cbr","line":8,"date":"2026-03-14","time":"12:10","band":40,"call":"C1C/P","class":"nil","credit":0,"penalty":126,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:10","ruling":null,"ruling_reason":null}
{"log":"A1A","file":"logs/a1a.cbr","line":9,"date":"2026-03-14","time":"12:15","band":40,"call":"D1D","class":"unverified","credit":57,"penalty":0,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:15","ruling":null,"ruling_reason":null}
{"log":"A1A","file":"logs/a1a.cbr","line":10,"date":"2026-03-14","time":"12:20","band":40,"call":"B1B","class":"dupe","credit":0,"penalty":0,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:20","ruling":null,"ruling_reason":null}
{"log":"A1A","file":"logs/a1a.cbr","line":11,"date":"2026-03-14","time":"13:25","band":20,"call":"E1E","class":"unique","credit":0,"penalty":0,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T13:25","ruling":"reject","ruling_reason":"no such station"}
{"log":"B1B","file":"logs/B1B.OUT","line":30,"date":"2026-03-14","time":"12:03","band":80,"call":"A1A","class":"ok","credit":54,"penalty":0,"partner_file":"logs/a1a.cbr","partner_line":6,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:00","ruling":null,"ruling_reason":null}
{"log":"B1B","file":"logs/B1B.OUT","line":31,"date":"2026-03-14","time":"12:08","band":80,"call":"A1A","class":"busted-exchange","credit":0,"penalty":0,"partner_file":"logs/a1a.cbr","partner_line":7,"right_call":null,"right_serial":2,"right_position":null,"corrected_time":"2026-03-14T12:05","ruling":null,"ruling_reason":null}
{"log":"B1B","file":"logs/B1B.OUT","line":32,"date":"2026-03-14","time":"12:13","band":15,"call":"C1C/P","class":"wrong-band","credit":0,"penalty":0,"partner_file":"logs/c1c,p.cbr","partner_line":5,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:10","ruling":null,"ruling_reason":null}
{"log":"C1C/P","file":"logs/c1c,p.cbr","line":5,"date":"2026-03-14","time":"12:10","band":20,"call":"B1B","class":"wrong-band","credit":0,"penalty":0,"partner_file":"logs/B1B.OUT","partner_line":32,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-14T12:10","ruling":null,"ruling_reason":null}
{"log":"C1C/P","file":"logs/c1c,p.cbr","line":6,"date":"2026-03-14","time":"12:30","band":80,"call":"D1D","class":"busted-exchange","credit":0,"penalty":0,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":"52N13E","corrected_time":"2026-03-14T12:30","ruling":null,"ruling_reason":null}
{"log":"C1C/P","file":"logs/c1c,p.cbr","line":7,"date":"2026-03-13","time":"23:00","band":80,"call":"A1A","class":"out-of-period","credit":0,"penalty":0,"partner_file":null,"partner_line":null,"right_call":null,"right_serial":null,"right_position":null,"corrected_time":"2026-03-13T23:00","ruling":null,"ruling_reason":null}
)";

constexpr char kLcrA[] = R"(Log checking report of A1A
File: logs/a1a.cbr (Cabrillo 3.0)
Category: SINGLE-OP
Status: ranked, place 1 of 1
Position: 48N16E
Clock offset: 0 minutes

Score
  claimed                                300.0
  credit of 2 QSOs                       111.0
  penalties of 2 QSOs (factor 1)        -180.0
  credit less penalties, not below 0       0.0
  checked, to one decimal                  0.0

QSOs by class (6 QSOs)
  out-of-period           0
  dupe                    1
  self                    0
  ok                      1
  busted-exchange         0
  busted-call             1
  wrong-band              0
  nil                     1
  unique                  1
  unverified              1

QSOs that are not ok (times as this log has them)
  line 7, 2026-03-14 12:05, 80 m, B1X: busted-call, penalty 54
    you logged B1X; B1B's log has you at 12:08, serial 002
  line 8, 2026-03-14 12:10, 40 m, C1C/P: nil, penalty 126
    C1C/P's log has no QSO with you between 12:05 and 12:15 on 40 m
  line 9, 2026-03-14 12:15, 40 m, D1D: unverified, credit 57
    D1D sent no log; 2 logs name it, most at 52N13E
  line 10, 2026-03-14 12:20, 40 m, B1B: dupe
    a second QSO with B1B in the hour from 12:00 (the first at line 6, 2026-03-14 12:00)
  line 11, 2026-03-14 13:25, 20 m, E1E: unique
    E1E is in no other log and sent no log
    rejected by the committee (rulings.txt:3): no such station; no credit and no penalty

QSOs in which others copied your call or exchange wrong
  line 7, 2026-03-14 12:05, 80 m: B1B logged serial 020 from you, you sent 002 (its line 31 at 2026-03-14 12:08)
)";

constexpr char kLcrB[] = R"(Log checking report of B1B
File: logs/B1B.OUT (ZELK.OUT)
Category: CHECKLOG
Status: checklog (category CHECKLOG): judged and used as evidence, not ranked
Position: 50N14E
Flagged for the committee: most of your partners received 50N41E from you, not your declared 50N14E
Clock offset: +3 minutes: the clock ran fast; every time is taken as 3 minutes earlier (estimated from the partners' logs)

Notes on the file (a line that is no QSO is not judged)
  no final score on the summary sheet: 0 claimed
  line 7: the own position does not read: "99N"
  line 12: on no contest band (10.1 MHz)
  The file ends before its closing lines: judged on what was read.

Score
  claimed                               1234.5
  credit of 1 QSO                         54.0
  penalties of 0 QSOs (factor 1)           0.0
  credit less penalties                   54.0
  checked, to one decimal                 54.0

QSOs by class (3 QSOs)
  out-of-period           0
  dupe                    0
  self                    0
  ok                      1
  busted-exchange         1
  busted-call             0
  wrong-band              1
  nil                     0
  unique                  0
  unverified              0

QSOs that are not ok (times as this log has them)
  line 31, 2026-03-14 12:08, 80 m, A1A: busted-exchange
    A1A's log has you at 12:05; it sent serial 002, you logged 020
  line 32, 2026-03-14 12:13, 15 m, C1C/P: wrong-band
    C1C/P's log has you at 12:10 on 20 m

QSOs in which others copied your call or exchange wrong
  line 31, 2026-03-14 12:08, 80 m: A1A logged you as B1X (its line 7 at 2026-03-14 12:05)
)";

constexpr char kLcrC[] = R"(Log checking report of C1C/P
File: logs/c1c,p.cbr (Cabrillo 2.0)
Category: SINGLE-OP, "QRP"
Status: excluded (exclude ruling, rulings.txt:2): judged and used as evidence, not ranked
Position: 70N20E
Clock offset: 0 minutes

Score
  claimed                                 99.9
  credit of 0 QSOs                         0.0
  penalties of 0 QSOs (factor 1)           0.0
  credit less penalties                    0.0
  times 1.1 (beyond latitude 66)           0.0
  checked, to one decimal                  0.0

QSOs by class (3 QSOs)
  out-of-period           1
  dupe                    0
  self                    0
  ok                      0
  busted-exchange         1
  busted-call             0
  wrong-band              1
  nil                     0
  unique                  0
  unverified              0

QSOs that are not ok (times as this log has them)
  line 5, 2026-03-14 12:10, 20 m, B1B: wrong-band
    B1B's log has you at 12:13 on 15 m
  line 6, 2026-03-14 12:30, 80 m, D1D: busted-exchange
    most logs that name D1D have it at 52N13E, you logged 52N31E
  line 7, 2026-03-13 23:00, 80 m, A1A: out-of-period
    outside the contest period, 2026-03-14 12:00 to 2026-03-15 11:59

QSOs in which others copied your call or exchange wrong
  (none)
)";

constexpr char kSummary[] = R"(Summary of the judging
Files: 5; logs judged: 3 (1 ranked, 1 checklog, 1 excluded); set aside: 1; unreadable: 1
Period: 2026-03-14 12:00 to 2026-03-15 11:59 UTC, both included, on corrected times
Window: 5 minutes; penalty factor 1

QSOs by class (12 QSOs)
  out-of-period             1    8.3 %
  dupe                      1    8.3 %
  self                      0    0.0 %
  ok                        2   16.7 %
  busted-exchange           2   16.7 %
  busted-call               1    8.3 %
  wrong-band                2   16.7 %
  nil                       1    8.3 %
  unique                    1    8.3 %
  unverified                1    8.3 %

Stations that sent no log but appear in 10 logs or more
  (none)

Logs to review (3 % of their QSOs unique or more, or 10 % or more of their partners' QSOs with them not in log)
  call          QSOs  unique     named by others  not in log
  A1A             6   16.7 %                3       0.0 %
  C1C/P           3    0.0 %                2      50.0 %

Declared positions flagged (most partners received another)
  B1B         declares 50N14E, most partners received 50N41E

Rulings of rulings.txt
  rulings.txt:2: exclude C1C/P
  rulings.txt:3: reject A1A 2026-03-14 13:25 E1E no such station
)";

TEST(ReportsTest, Results) {
  StringOutput out;
  ASSERT_TRUE(WriteResults(Season(), out));
  EXPECT_EQ(out.text(), std::string(kResultsHeader) + "\n" +
                            "1,A1A,SINGLE-OP,300.0,0.0,6,2,1,1,1,1,0,0,1,1,0,0,180,0.3333,0,2\n"
                            ",B1B,CHECKLOG,1234.5,54.0,3,1,1,0,0,0,1,1,0,0,0,0,0,0.3333,3,1\n"
                            ",C1C/P,\"SINGLE-OP, \"\"QRP\"\"\",99.9,0.0,3,0,0,0,0,0,1,1,0,0,1,0,0,"
                            "0.3333,0,1\n");
}

TEST(ReportsTest, LogsListing) {
  StringOutput out;
  ASSERT_TRUE(WriteLogsListing(Files(), Season(), SeasonRulings(), out));
  EXPECT_EQ(out.text(), kLogs);
}

TEST(ReportsTest, Verdicts) {
  StringOutput out;
  ASSERT_TRUE(WriteVerdicts(Season(), 1, out));
  EXPECT_EQ(out.text(), kVerdicts);
  // Every line is one JSON object with every field, in this order.
  const std::vector<std::string> fields = {
      "log",        "file",         "line",           "date",
      "time",       "band",         "call",           "class",
      "credit",     "penalty",      "partner_file",   "partner_line",
      "right_call", "right_serial", "right_position", "corrected_time",
      "ruling",     "ruling_reason"};
  size_t start = 0;
  for (size_t end = out.text().find('\n'); end != std::string::npos;
       start = end + 1, end = out.text().find('\n', start)) {
    const auto object = nlohmann::ordered_json::parse(out.text().substr(start, end - start));
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, fields);
  }
}

TEST(ReportsTest, LogCheckingReports) {
  const JudgedSeason season = Season();
  const Rulings rulings = SeasonRulings();
  const SeasonIndex index = IndexSeason(season, rulings, 1);
  const char* const expected[] = {kLcrA, kLcrB, kLcrC};
  for (size_t log = 0; log < 3; ++log) {
    StringOutput out;
    ASSERT_TRUE(WriteLogCheckingReport(season, index, log, SeasonRules(), rulings, out));
    EXPECT_EQ(out.text(), expected[log]) << season.logs[log].submission.call;
  }
}

TEST(ReportsTest, Summary) {
  const JudgedSeason season = Season();
  const Rulings rulings = SeasonRulings();
  StringOutput out;
  ASSERT_TRUE(
      WriteSummary(season, IndexSeason(season, rulings, 1), Files(), SeasonRules(), rulings, out));
  EXPECT_EQ(out.text(), kSummary);
}

// The verdicts of a bigger season, in pieces over threads: the same bytes for any number of
// them, and the same as the lines made one log after another.
TEST(ReportsTest, VerdictsDoNotDependOnThreads) {
  JudgedSeason season;
  for (int32_t i = 0; i < 40; ++i) {
    LogVerdict log;
    log.submission.call = "L" + std::to_string(100 + i);
    log.submission.file = log.submission.call + ".cbr";
    const int32_t qsos = i == 7 ? 10000 : i * 13;  // one log of several pieces
    for (int32_t q = 0; q < qsos; ++q) {
      log.submission.qsos.push_back(Qso(q + 1, "2026-03-14T12:00", 20, "X1X", q, q, {q % 90, 0}));
      log.submission.qsos.back().minute += q;
      log.qsos.push_back(Verdict(kQsoClasses[static_cast<size_t>(q) % kQsoClassCount].value,
                                 q % 3 == 0 ? 50.5 : 0, q % 7 == 0 ? 63.25 : 0));
      log.qsos.back().corrected_minute = log.submission.qsos.back().minute - i;
    }
    season.logs.push_back(std::move(log));
  }
  std::string one_by_one;
  for (size_t log = 0; log < season.logs.size(); ++log) {
    AppendVerdictLines(season, log, 0, season.logs[log].qsos.size(), one_by_one);
  }
  for (int32_t jobs : {1, 2, 8}) {
    StringOutput out;
    ASSERT_TRUE(WriteVerdicts(season, jobs, out));
    EXPECT_TRUE(out.text() == one_by_one) << jobs << " threads";
  }
}

// A JSON string as the short path writes it is the text nlohmann::json writes: every byte of
// plain ASCII alone and among others; any other text goes through nlohmann::json.
TEST(ReportsTest, JsonStringsAreNlohmannsText) {
  std::vector<std::string> texts = {"",
                                    "OE1WWL",
                                    "logs/a \"b\"\\c.cbr",
                                    "tab\there\x7f",
                                    "caf\xc3\xa9",
                                    "bad\xff\xfe utf-8",
                                    std::string("nul\0in", 6)};
  for (int byte = 0; byte < 128; ++byte) {
    texts.push_back(std::string(1, static_cast<char>(byte)));
    texts.push_back("a" + std::string(1, static_cast<char>(byte)) + "b");
  }
  for (const std::string& text : texts) {
    std::string fast;
    AppendJsonString(fast, text);
    EXPECT_EQ(fast, NlohmannJsonString(text)) << text;
  }
}

TEST(ReportsTest, NumbersAndNames) {
  struct Points {
    double value;
    int decimals;
    const char* text;
  };
  const Points points[] = {{73, 2, "73"},
                           {91.25, 2, "91.25"},
                           {83.5, 2, "83.5"},
                           {-0.0, 2, "0"},
                           {0.004, 2, "0"},
                           {-0.004, 2, "0"},
                           {10527.275, 3, "10527.275"},
                           {1e20, 2, "100000000000000000000"}};
  for (const Points& c : points) EXPECT_EQ(PointsText(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(ScoreText(-0.01), "0.0");
  EXPECT_EQ(ScoreText(1467.25), "1467.2");  // the binary value's rounding, as printf's
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField("plain text"), "plain text");

  struct Names {
    std::vector<std::string> calls;
    std::vector<std::string> names;
  };
  const Names names[] = {
      {{"K1ABC/P", "K1ABC"}, {"K1ABC-P.txt", "K1ABC.txt"}},
      {{"K1ABC/P", "K1ABC-P", "K1ABC\\P"}, {"K1ABC-P~2.txt", "K1ABC-P.txt", "K1ABC-P~3.txt"}},
      {{"CON", "NUL/P", "COM1"}, {"CON-.txt", "NUL-P.txt", "COM1-.txt"}},
      {{"A\x1b[2J", "..", std::string(120, 'W')},
       {"A--2J.txt", "--.txt", std::string(100, 'W') + ".txt"}},
  };
  for (const Names& c : names) {
    JudgedSeason season;
    for (const std::string& call : c.calls) {
      season.logs.emplace_back();
      season.logs.back().submission.call = call;
    }
    EXPECT_EQ(LcrFileNames(season), c.names) << c.calls[0];
  }
}

}  // namespace
}  // namespace zelk

#pragma once

// Small hand-made seasons for the judge's tests, and readable dumps of what it decided.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "judge/judge.h"
#include "judge/judged_season.h"
#include "judge/qso_class.h"
#include "judge/submission.h"

namespace zelk::testing {

// Minutes since 2000-01-01 00:00 of `day` of March 2026 at hh:mm.
inline int64_t ContestMinute(int day, int hours, int minutes) {
  using namespace std::chrono;
  const sys_days date{year{2026} / March / day};
  const sys_days epoch{year{2000} / January / 1};
  return (date - epoch).count() * 1440 + hours * 60 + minutes;
}

// A log as a test writes it: its QSOs as "[DAY ]hh:mm BAND CALL SENT RECEIVED LAT/LON", the
// day of March 2026 (14 when left out), e.g. "12:00 80 DL1CD 1 2 47/19".
struct TestLog {
  std::string call;
  Position position;
  std::vector<std::string> qsos;
  bool cut = false;
  std::string category = "";
};

inline LoggedQso ParseQso(const std::string& text, int32_t line) {
  std::istringstream in(text);
  std::string first;
  in >> first;
  int day = 14;
  if (first.find(':') == std::string::npos) {
    day = std::stoi(first);
    in >> first;
  }
  LoggedQso qso;
  qso.line = line;
  const int hours = std::stoi(first.substr(0, first.find(':')));
  const int minutes = std::stoi(first.substr(first.find(':') + 1));
  qso.minute = ContestMinute(day, hours, minutes);
  std::string position;
  in >> qso.band >> qso.call >> qso.sent_serial >> qso.received_serial >> position;
  qso.received.latitude = std::stoi(position.substr(0, position.find('/')));
  qso.received.longitude = std::stoi(position.substr(position.find('/') + 1));
  return qso;
}

inline std::vector<Submission> BuildSeason(const std::vector<TestLog>& logs_written) {
  std::vector<Submission> logs;
  for (const TestLog& written : logs_written) {
    Submission log;
    log.file = written.call + ".OUT";
    log.call = written.call;
    log.position = written.position;
    log.cut = written.cut;
    log.category = written.category;
    for (size_t i = 0; i < written.qsos.size(); ++i) {
      log.qsos.push_back(ParseQso(written.qsos[i], static_cast<int32_t>(i + 1)));
    }
    logs.push_back(log);
  }
  return logs;
}

inline std::string PositionText(const Position& p) {
  return std::to_string(p.latitude) + "/" + std::to_string(p.longitude);
}

// "CALL:LINE class[ PARTNER:LINE][ serial N][ position A/B]" for one QSO.
inline std::string QsoText(const JudgedSeason& season, size_t log, size_t q) {
  const LogVerdict& verdict = season.logs[log];
  const QsoVerdict& v = verdict.qsos[q];
  std::string text = verdict.submission.call + ":" +
                     std::to_string(verdict.submission.qsos[q].line) + " " +
                     std::string(ClassRow(v.value).name);
  if (v.partner.valid()) {
    const Submission& partner = season.logs[v.partner.log].submission;
    text += " " + partner.call + ":" + std::to_string(partner.qsos[v.partner.qso].line);
  }
  if (v.right_serial) text += " serial " + std::to_string(*v.right_serial);
  if (v.right_position) text += " position " + PositionText(*v.right_position);
  return text;
}

// Every QSO of every log, in the order of (call, line), joined by ", ".
inline std::string Classes(const JudgedSeason& season) {
  std::string text;
  for (size_t log = 0; log < season.logs.size(); ++log) {
    for (size_t q = 0; q < season.logs[log].qsos.size(); ++q) {
      if (!text.empty()) text += ", ";
      text += QsoText(season, log, q);
    }
  }
  return text;
}

inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Everything the judge decided, one line per QSO and per log, for comparing whole seasons.
inline std::string FullDump(const JudgedSeason& season) {
  std::string text;
  for (size_t log = 0; log < season.logs.size(); ++log) {
    const LogVerdict& verdict = season.logs[log];
    text += verdict.submission.call + " rank " + std::to_string(verdict.rank) + " status " +
            std::to_string(static_cast<int>(verdict.status)) + " offset " +
            std::to_string(verdict.clock_offset) + " score " + Number(verdict.checked_score) +
            " penalty " + Number(verdict.penalty) + " credited " +
            std::to_string(verdict.credited) + " changes " + std::to_string(verdict.band_changes);
    if (verdict.position_flag) text += " flag " + PositionText(*verdict.position_flag);
    for (int32_t count : verdict.class_counts) text += " " + std::to_string(count);
    text += "\n";
    for (size_t q = 0; q < verdict.qsos.size(); ++q) {
      const QsoVerdict& v = verdict.qsos[q];
      text += "  " + QsoText(season, log, q) + " credit " + Number(v.credit) + " penalty " +
              Number(v.penalty) + " at " + std::to_string(v.corrected_minute) + " judged " +
              PositionText(v.judged_position) + " right " + v.right_call + " " + v.ruling + " " +
              v.ruling_reason + "\n";
    }
  }
  for (const AbsentStation& absent : season.absent) {
    text += absent.call + " named by " + std::to_string(absent.logs_naming);
    if (absent.position) text += " at " + PositionText(*absent.position);
    text += "\n";
  }
  text += season.judged_alone ? "alone\n" : "";
  return text;
}

}  // namespace zelk::testing

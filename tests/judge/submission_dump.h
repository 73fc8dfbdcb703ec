#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "judge/submission.h"

namespace zelk::testing {

// "47N19E", "33S70W": a position as the dumps show it.
inline std::string DumpPosition(const Position& position) {
  auto degrees = [](int32_t value, char positive, char negative) {
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    return std::to_string(magnitude) + (value < 0 ? negative : positive);
  };
  return degrees(position.latitude, 'N', 'S') + degrees(position.longitude, 'E', 'W');
}

// "2001-03-15 12:04": a minute since 2000-01-01 00:00 as a date and time.
inline std::string DumpMinute(int64_t minute) {
  using namespace std::chrono;
  const int64_t day = minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
  const year_month_day date{sys_days(year(2000) / January / 1) + days(day)};
  const int64_t of_day = minute - day * 1440;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(of_day / 60), static_cast<int>(of_day % 60));
  return text;
}

// "LINE: DATE TIME BANDm CALL SENT RECEIVED POSITION".
inline std::string DumpQso(const LoggedQso& qso) {
  return std::to_string(qso.line) + ": " + DumpMinute(qso.minute) + " " + std::to_string(qso.band) +
         "m " + qso.call + " " + std::to_string(qso.sent_serial) + " " +
         std::to_string(qso.received_serial) + " " + DumpPosition(qso.received);
}

// What a reader gave, one line each: "not ok: REASON", or the station ("CALL POSITION
// claimed=SCORE category=CATEGORY", and " cut"), then every QSO, then every note as
// "note LINE: TEXT".
inline std::string DumpSubmission(const SubmissionRead& read) {
  if (!read.ok) return "not ok: " + read.reason + "\n";
  const Submission& submission = read.submission;
  char score[64];
  std::snprintf(score, sizeof score, "%.1f", submission.claimed_score);
  std::string dump = submission.call + " " + DumpPosition(submission.position) +
                     " claimed=" + score + " category=" + submission.category +
                     (submission.cut ? " cut" : "") + "\n";
  for (const LoggedQso& qso : submission.qsos) dump += DumpQso(qso) + "\n";
  for (const SubmissionNote& note : submission.notes) {
    dump += "note " + std::to_string(note.line) + ": " + note.text + "\n";
  }
  return dump;
}

}  // namespace zelk::testing

#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "judge/submission.h"

// The properties of every submission read, whatever the bytes it was read from (`text`).
inline void CheckSubmissionRead(const zelk::SubmissionRead& read, std::string_view text) {
  using namespace zelk;
  FUZZ_CHECK(read.ok == read.reason.empty(), "a file not read says why, and only such a file");
  if (!read.ok) return;
  const Submission& submission = read.submission;
  const auto lines = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  auto upper_case = [](std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  FUZZ_CHECK(!submission.call.empty() && upper_case(submission.call),
             "a log read has its call, upper-cased");
  FUZZ_CHECK(upper_case(submission.category), "the category is upper-cased");
  int32_t previous = 0;
  for (const LoggedQso& qso : submission.qsos) {
    FUZZ_CHECK(qso.band == 160 || qso.band == 80 || qso.band == 40 || qso.band == 20 ||
                   qso.band == 15 || qso.band == 10,
               "every QSO is on a contest band");
    FUZZ_CHECK(qso.line > previous && qso.line <= lines,
               "every QSO is on a line of the file, in the order of the lines");
    FUZZ_CHECK(!qso.call.empty() && upper_case(qso.call), "every QSO has a call, upper-cased");
    previous = qso.line;
  }
  for (const SubmissionNote& note : submission.notes) {
    FUZZ_CHECK(note.line >= 0 && note.line <= lines && !note.text.empty(),
               "every note says something of a line of the file or of the whole file");
  }
}

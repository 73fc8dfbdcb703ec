#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "judge/judged_season.h"
#include "platform/text_output.h"

namespace zelk {

// Writes verdicts.jsonl: one JSON object a line for every QSO of every judged log, in the
// order of (log's call, line), each with every field, null where it does not apply:
//   log, file, line, date (yyyy-mm-dd as logged), time (hh:mm as logged), band (metres), call
//   (as logged), class, credit, penalty, partner_file, partner_line, right_call, right_serial,
//   right_position ("47N19E"), corrected_time ("yyyy-mm-ddThh:mm"), ruling ("accept",
//   "reject"), ruling_reason.
// The lines are made on `jobs` threads in pieces of a few thousand QSOs and written in order,
// so that the whole text is never held at once. Returns false when `out` failed.
bool WriteVerdicts(const JudgedSeason& season, int32_t jobs, TextOutput& out);

// Appends the lines of the QSOs `first` to `end` - 1 of the log `log` to `text`.
void AppendVerdictLines(const JudgedSeason& season, size_t log, size_t first, size_t end,
                        std::string& text);

}  // namespace zelk

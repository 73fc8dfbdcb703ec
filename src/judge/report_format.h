#pragma once

#include <string>
#include <string_view>

#include "judge/judged_season.h"
#include "judge/rulings.h"
#include "judge/submission.h"
#include "platform/text_output.h"

namespace zelk {

// The forms in which the judge's reports write their values, shared by every report.

// `text` as one field of a CSV row: as it is, or in double quotes with each quote doubled when
// it holds a comma, a quote, a CR or a LF.
std::string CsvField(std::string_view text);

// Appends one row of a CSV file and its line end; the row may hold line ends in quoted fields.
void AppendRow(TextOutput& out, std::string_view row);

// A score with one decimal, as zelk prints a final score: "1467.0" (never "-0.0").
std::string ScoreText(double value);

// Points with the decimals they need, at most `decimals`: "73", "91.25", "83.5" (rounded
// half to even on the binary value, as printf does; never "-0").
std::string PointsText(double value, int decimals = 2);

// A serial as the listing of a log writes it, at least three digits: "012".
std::string SerialText(int32_t serial);

// "ZELK.OUT", "Cabrillo 2.0", "Cabrillo 3.0".
std::string_view FormatName(SubmissionFormat format);

// The word of a judged log's status in the listing of the files: "judged" (ranked),
// "checklog", "excluded".
std::string_view StatusWord(LogStatus status);

// Why a judged log is not ranked: "exclude ruling, rulings.txt:4", "checklog ruling,
// rulings.txt:3", "category CHECKLOG"; empty for a ranked log.
std::string StatusReason(const LogVerdict& log, const Rulings& rulings);

// Where a ruling stands: "rulings.txt:4".
std::string RulingPlace(const Rulings& rulings, int32_t line);

}  // namespace zelk

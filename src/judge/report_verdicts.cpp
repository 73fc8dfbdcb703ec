#include "judge/report_verdicts.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "judge/json_text.h"
#include "judge/parallel_work.h"
#include "judge/position_text.h"
#include "judge/report_format.h"
#include "judge/utc_minute.h"

namespace zelk {

namespace {

constexpr size_t kQsosPerPiece = 4096;
constexpr size_t kPiecesPerThread = 4;  // how far the threads may run ahead of the writing

void AppendNumber(std::string& text, int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

void AppendPoints(std::string& text, double value) {
  text += PointsText(value);
}

void AppendStamp(std::string& text, int64_t minute, bool date, bool clock, char between) {
  const UtcTime time = SplitUtcMinute(minute);
  char buffer[2 * kUtcTextRoom];
  char* end = buffer;
  *end++ = '"';
  if (date) end = AppendUtcDate(end, time);
  if (date && clock) *end++ = between;
  if (clock) end = AppendUtcClock(end, time);
  *end++ = '"';
  text.append(buffer, end);
}

// A text field, null when `value` is empty.
void AppendTextOrNull(std::string& text, const std::string& value) {
  if (value.empty()) {
    text += "null";
  } else {
    AppendJsonString(text, value);
  }
}

// One piece of the verdicts: QSOs [first, end) of the log `log`.
struct Piece {
  size_t log;
  size_t first;
  size_t end;
};

}  // namespace

void AppendVerdictLines(const JudgedSeason& season, size_t log, size_t first, size_t end,
                        std::string& text) {
  const LogVerdict& judged = season.logs[log];
  const Submission& submission = judged.submission;
  std::string head = "{\"log\":";
  AppendJsonString(head, submission.call);
  head += ",\"file\":";
  AppendJsonString(head, submission.file);
  head += ",\"line\":";
  for (size_t i = first; i < end && i < submission.qsos.size(); ++i) {
    const LoggedQso& qso = submission.qsos[i];
    const QsoVerdict& verdict = judged.qsos[i];
    text += head;
    AppendNumber(text, qso.line);
    text += ",\"date\":";
    AppendStamp(text, qso.minute, true, false, ' ');
    text += ",\"time\":";
    AppendStamp(text, qso.minute, false, true, ' ');
    text += ",\"band\":";
    AppendNumber(text, qso.band);
    text += ",\"call\":";
    AppendJsonString(text, qso.call);
    text += ",\"class\":\"";
    text += ClassRow(verdict.value).name;
    text += "\",\"credit\":";
    AppendPoints(text, verdict.credit);
    text += ",\"penalty\":";
    AppendPoints(text, verdict.penalty);
    const bool paired =
        verdict.partner.valid() && static_cast<size_t>(verdict.partner.log) < season.logs.size();
    text += ",\"partner_file\":";
    if (paired) {
      AppendJsonString(text, season.logs[static_cast<size_t>(verdict.partner.log)].submission.file);
    } else {
      text += "null";
    }
    text += ",\"partner_line\":";
    const std::vector<LoggedQso>* partner_qsos =
        paired ? &season.logs[static_cast<size_t>(verdict.partner.log)].submission.qsos : nullptr;
    if (partner_qsos != nullptr && verdict.partner.qso >= 0 &&
        static_cast<size_t>(verdict.partner.qso) < partner_qsos->size()) {
      AppendNumber(text, (*partner_qsos)[static_cast<size_t>(verdict.partner.qso)].line);
    } else {
      text += "null";
    }
    text += ",\"right_call\":";
    AppendTextOrNull(text, verdict.right_call);
    text += ",\"right_serial\":";
    if (verdict.right_serial) {
      AppendNumber(text, *verdict.right_serial);
    } else {
      text += "null";
    }
    text += ",\"right_position\":";
    if (verdict.right_position) {
      AppendJsonString(text, PositionText(*verdict.right_position));
    } else {
      text += "null";
    }
    text += ",\"corrected_time\":";
    AppendStamp(text, verdict.corrected_minute, true, true, 'T');
    text += ",\"ruling\":";
    AppendTextOrNull(text, verdict.ruling);
    text += ",\"ruling_reason\":";
    AppendTextOrNull(text, verdict.ruling_reason);
    text += "}\n";
  }
}

bool WriteVerdicts(const JudgedSeason& season, int32_t jobs, TextOutput& out) {
  std::vector<Piece> pieces;
  for (size_t log = 0; log < season.logs.size(); ++log) {
    const size_t qsos = season.logs[log].submission.qsos.size();
    for (size_t first = 0; first < qsos; first += kQsosPerPiece) {
      pieces.push_back({log, first, std::min(qsos, first + kQsosPerPiece)});
    }
  }
  const size_t window = kPiecesPerThread * static_cast<size_t>(jobs > 1 ? jobs : 1);
  FormatInOrder(
      pieces.size(), jobs, window,
      [&](size_t item, std::string& text) {
        const Piece& piece = pieces[item];
        AppendVerdictLines(season, piece.log, piece.first, piece.end, text);
      },
      [&](const std::string& text) { out.Append(text); });
  return out.Append("");
}

}  // namespace zelk

#include "input/log_reader.h"

#include <cmath>
#include <span>
#include <string_view>

#include "contest/rules.h"
#include "input/layouts.h"
#include "input/line_check.h"
#include "input/line_reader.h"
#include "platform/count_up.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

namespace {

// Checks one line as CheckLine does, judging with `check`, which ReadLog keeps from line to
// line, and storing through `database_fields`, an access to the buffer of `database` that
// ReadLog makes once (nullptr: one is made for the store).
void CheckLine(std::span<char> line, int32_t line_number, LogReaderContext& context,
               LineCheck& check, FieldAccess* database_fields) {
  const RunSettings& settings = context.settings;
  LogState& log = context.log;
  QsoRecord& qso = log.qso;
  const int log_type = settings.log_type;
  const LineVerdict& verdict =
      check.Judge(line, log_type, {qso, context.date_time, context.coordinates});
  const bool numbered = verdict.valid() && !LayoutHasSentSerial(log_type);
  if (numbered) {
    CountUp(log.qso_counter);
    qso.my1 = log.qso_counter;
  }
  if (!verdict.valid()) {
    CountUp(log.skipped_lines);
    const std::string_view text(line.data(), line.size());
    context.reporter.SkippedLine(line_number, text.substr(0, text.find('\0')), verdict);
    return;
  }
  if (std::fabs(qso.ur2) > kLatitudeLimit || std::fabs(qso.ur3) > kLongitudeLimit) {
    context.reporter.CoordinateWarning(line_number, context.coordinates.CoordinateText(),
                                       verdict.position, qso);
    CountUp(log.warnings);
  }
  if (!numbered) CountUp(log.qso_counter);
  if (qso.Call == settings.special_alias) qso.Call = kSpecialCall;
  qso.Time += settings.time_offset;
  qso.Nr = log.qso_counter;
  qso.point = 0;
  qso.remark = 0;
  if (database_fields != nullptr) {
    StoreQso(context.engine, context.database, *database_fields, qso);
  } else {
    StoreQso(context.engine, context.database, qso);
  }
  context.reporter.QsoStored(line_number, qso);
}

}  // namespace

void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context) {
  LineCheck check;
  CheckLine(std::span<char>(line.data(), line.size()), line_number, context, check, nullptr);
}

LogOutcome ReadLog(LogReaderContext& context) {
  DosTextReader file;
  if (!file.Open(ResolveDosPath(context.settings.input_file))) {
    context.reporter.LogMissing(context.settings.input_file);
    return LogOutcome::kMissing;
  }
  LineReader reader(file);
  reader.set_line_number(1);
  context.log.qso_counter = 0;
  LineCheck check;
  FieldAccess database_fields;
  const bool accessed =
      context.engine.PXBufAccess(context.database.record, &database_fields) == kPxSuccess;
  while (!reader.at_end()) {
    reader.ReadLine();
    const std::span<char> line = reader.text();
    // As line() sees it, without measuring it: empty, or a NUL byte first.
    if (reader.at_end() && (line.empty() || line[0] == '\0')) break;
    CheckLine(line, reader.line_number(), context, check, accessed ? &database_fields : nullptr);
  }
  return LogOutcome::kRead;
}

}  // namespace zelk

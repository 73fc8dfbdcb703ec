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

// What a reader of lines keeps from line to line: the check, the state of the context that a
// line's layout changes, and an access to the buffer of `database` that is made once (nullptr:
// one is made for each store).
struct LineSteps {
  LineCheck check;
  LayoutTarget target;
  FieldAccess* database_fields = nullptr;
};

// The steps of a line of `context`, without an access of their own.
LineSteps StepsOf(LogReaderContext& context) {
  return {.check = {},
          .target = {context.log.qso, context.date_time, context.coordinates},
          .database_fields = nullptr};
}

// Checks one line as CheckLine does, with `steps` (of `context`).
void CheckLine(std::span<char> line, int32_t line_number, LogReaderContext& context,
               LineSteps& steps) {
  const RunSettings& settings = context.settings;
  LogState& log = context.log;
  QsoRecord& qso = log.qso;
  const int log_type = settings.log_type;
  const LineVerdict& verdict = steps.check.Judge(line, log_type, steps.target);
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
  if (steps.database_fields != nullptr) {
    StoreQso(context.engine, context.database, *steps.database_fields, qso);
  } else {
    StoreQso(context.engine, context.database, qso);
  }
  context.reporter.QsoStored(line_number, qso);
}

}  // namespace

void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context) {
  LineSteps steps = StepsOf(context);
  CheckLine(std::span<char>(line.data(), line.size()), line_number, context, steps);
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
  LineSteps steps = StepsOf(context);
  FieldAccess database_fields;
  if (context.engine.PXBufAccess(context.database.record, &database_fields) == kPxSuccess) {
    steps.database_fields = &database_fields;
  }
  while (!reader.at_end()) {
    reader.ReadLine();
    const std::span<char> line = reader.text();
    // As line() sees it, without measuring it: empty, or a NUL byte first.
    if (reader.at_end() && (line.empty() || line[0] == '\0')) break;
    CheckLine(line, reader.line_number(), context, steps);
  }
  return LogOutcome::kRead;
}

}  // namespace zelk

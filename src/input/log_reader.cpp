#include "input/log_reader.h"

#include <cmath>

#include "contest/rules.h"
#include "input/layouts.h"
#include "input/line_check.h"
#include "input/line_reader.h"
#include "platform/count_up.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context) {
  const RunSettings& settings = context.settings;
  LogState& log = context.log;
  QsoRecord& qso = log.qso;
  const int log_type = settings.log_type;
  LineVerdict verdict = JudgeLine(line, log_type, {qso, context.date_time, context.coordinates});
  const bool numbered = verdict.valid() && !LayoutHasSentSerial(log_type);
  if (numbered) {
    CountUp(log.qso_counter);
    qso.my1 = log.qso_counter;
  }
  if (!verdict.valid()) {
    CountUp(log.skipped_lines);
    context.reporter.SkippedLine(line_number, std::string_view(line.c_str()), verdict);
    return;
  }
  if (std::fabs(qso.ur2) > kLatitudeLimit || std::fabs(qso.ur3) > kLongitudeLimit) {
    context.reporter.CoordinateWarning(line_number, context.coordinates.coordinate_text,
                                       verdict.read.position, qso);
    CountUp(log.warnings);
  }
  if (!numbered) CountUp(log.qso_counter);
  if (qso.Call == settings.special_alias) qso.Call = kSpecialCall;
  qso.Time += settings.time_offset;
  qso.Nr = log.qso_counter;
  qso.point = 0;
  qso.remark = 0;
  StoreQso(context.engine, context.database, qso);
  context.reporter.QsoStored(line_number, qso);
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
  while (!reader.at_end()) {
    reader.ReadLine();
    if (reader.at_end() && reader.line().empty()) break;
    CheckLine(reader.mutable_line(), reader.line_number(), context);
  }
  return LogOutcome::kRead;
}

}  // namespace zelk

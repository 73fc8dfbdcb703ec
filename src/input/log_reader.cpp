#include "input/log_reader.h"

#include <cmath>

#include "contest/bands.h"
#include "contest/rules.h"
#include "input/layouts.h"
#include "input/line_reader.h"
#include "platform/ascii_case.h"
#include "platform/count_up.h"
#include "platform/dos_file_names.h"
#include "platform/dos_text_file.h"

namespace zelk {

namespace {

constexpr char kCannotBeFound[] = "File %s cannot be found.\n";
constexpr char kSkipHeading[] = "Skip because of invalid data. Line(s):\n%3d, ";
constexpr char kSkipEntry[] = "%3d, ";
constexpr char kCoordinateWarning[] = "Warning: invalid coordinates (%s) in line %d\n";
constexpr int32_t kSkipRowLength = 10;

void ListSkippedLine(int32_t line_number, LogState& log, std::FILE* console) {
  if (log.skip_column == 0) {
    std::fprintf(console, kSkipHeading, line_number);
    log.skip_column = 2;
    return;
  }
  if (log.skip_column > kSkipRowLength) {
    std::fputs("\n", console);
    log.skip_column = 1;
  }
  std::fprintf(console, kSkipEntry, line_number);
  ++log.skip_column;
}

}  // namespace

void CheckLine(std::string& line, int32_t line_number, LogReaderContext& context) {
  const RunSettings& settings = context.settings;
  LogState& log = context.log;
  QsoRecord& qso = log.qso;
  UpperCaseAscii(line);
  std::string_view text(line.c_str());  // a NUL byte ends the line

  int log_type = settings.log_type;
  bool valid = log_type >= 1 && log_type <= kLayoutCount &&
               ParseLayout(log_type, text, {qso, context.date_time, context.coordinates});
  const DateFields& date = context.date_time.date;
  if (!InBandWindow(qso.Freq) || (log_type != 1 && !(qso.my1 > 0)) || !(qso.ur1 > 0) ||
      date.day <= 0 || date.month <= 0 || date.year <= 0) {
    valid = false;
  }
  if (log_type == 1 && valid) {
    CountUp(log.qso_counter);
    qso.my1 = log.qso_counter;
  }
  if (!valid) {
    CountUp(log.skipped_lines);
    ListSkippedLine(line_number, log, context.console);
    return;
  }
  if (std::fabs(qso.ur2) > kLatitudeLimit || std::fabs(qso.ur3) > kLongitudeLimit) {
    if (log.skip_column != 0) std::fputs("\n", context.console);
    std::fprintf(context.console, kCoordinateWarning, context.coordinates.coordinate_text.c_str(),
                 line_number);
    log.skip_column = 0;
    CountUp(log.warnings);
  }
  if (log_type != 1) CountUp(log.qso_counter);
  if (qso.Call == settings.special_alias) qso.Call = kSpecialCall;
  qso.Time += settings.time_offset;
  qso.Nr = log.qso_counter;
  qso.point = 0;
  qso.remark = 0;
  StoreQso(context.engine, context.database, qso);
}

void ReadLog(LogReaderContext& context) {
  DosTextReader file;
  if (!file.Open(ResolveDosPath(context.settings.input_file))) {
    std::fprintf(context.console, kCannotBeFound, context.settings.input_file.c_str());
    context.log.input_missing = 1;
    return;
  }
  LineReader reader(file);
  reader.set_line_number(1);
  context.log.qso_counter = 0;
  while (!reader.at_end()) {
    reader.ReadLine();
    if (reader.at_end() && reader.line().empty()) break;
    CheckLine(reader.mutable_line(), reader.line_number(), context);
  }
}

}  // namespace zelk

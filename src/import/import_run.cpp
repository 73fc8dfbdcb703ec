#include "import/import_run.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "import/adi_tokenizer.h"
#include "import/adx_reader.h"
#include "import/cabrillo_reader.h"
#include "import/layout9_line.h"
#include "import/log_format.h"
#include "platform/ascii_case.h"
#include "platform/count_up.h"
#include "platform/output_file.h"

namespace zelk {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Reads the whole file into `text`; false with the system's reason in `error`.
bool ReadWholeFile(const std::string& path, std::string* text, std::string* error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (file == nullptr) {
    *error = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    text->append(buffer, count);
  if (std::ferror(file.get())) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

void TakeOwnStation(const SourceRecord& record, OwnStation& station) {
  if (station.call.empty()) {
    for (const char* field : {"STATION_CALLSIGN", "OPERATOR", "CALLSIGN"}) {
      const std::string* call = record.Find(field);
      if (call != nullptr && !call->empty()) {
        station.call = *call;
        station.call_field = field;
        break;
      }
    }
  }
  if (station.position.empty()) {
    if (std::optional<FoundPosition> own = FindOwnPosition(record)) {
      station.position = PositionText(own->position);
      station.position_field = own->field;
    }
  }
}

std::string Joined(const std::vector<std::string>& lines, const char* line_end) {
  std::string text;
  for (const std::string& line : lines) text += line + line_end;
  return text;
}

// Writes `text` into the new file `path`, whose "\n" become CR LF; false, with a Failure and
// no file left behind, when the file exists already or cannot be written.
bool WriteNewFile(const std::string& path, const std::string& text, ImportReporter& reporter) {
  OutputFile file;
  if (!file.Create(path)) {
    reporter.Failure(0, "cannot create " + path + "; nothing was written");
    return false;
  }
  file.Append(text);
  switch (file.Publish()) {
    case PublishResult::kPublished:
      return true;
    case PublishResult::kExists:
      reporter.Failure(0, path + " exists already; nothing was written");
      return false;
    case PublishResult::kFailed:
      break;
  }
  reporter.Failure(0, "cannot write " + path + "; nothing was written");
  return false;
}

bool WriteAll(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

OwnStation FindOwnStation(const SourceLog& log) {
  OwnStation station;
  TakeOwnStation(log.header, station);
  for (const SourceRecord& record : log.records) {
    if (!station.call.empty() && !station.position.empty()) break;
    TakeOwnStation(record, station);
  }
  size_t first = station.call.find_first_not_of(' ');
  station.call.erase(0, first == std::string::npos ? station.call.size() : first);
  while (!station.call.empty() && station.call.back() == ' ') station.call.pop_back();
  UpperCaseAscii(station.call);
  return station;
}

ImportResult ConvertLog(std::string_view text, ImportReporter& reporter) {
  ImportResult result;
  SourceLog log;
  switch (DetectLogFormat(text)) {
    case LogFormat::kAdi:
      log = ReadAdi(text);
      break;
    case LogFormat::kAdx: {
      AdxError error;
      if (!ReadAdx(text, &log, &error)) {
        reporter.Failure(error.line, error.message);
        result.exit_code = kImportUnreadable;
        return result;
      }
      break;
    }
    case LogFormat::kCabrillo:
      log = ReadCabrillo(text);
      break;
    case LogFormat::kUnknown:
      reporter.Failure(0, "not an ADIF (ADI, ADX) or Cabrillo log");
      result.exit_code = kImportUnreadable;
      return result;
  }

  ImportCounts& counts = result.counts;
  size_t next_note = 0;
  auto report_notes_before = [&](int32_t line) {
    for (; next_note < log.notes.size() && log.notes[next_note].line < line; ++next_note) {
      const SourceNote& note = log.notes[next_note];
      CountUp(counts.not_claimed);
      reporter.RecordNote(note.line, note.kind, DescribeRecord(note.record), note.reason);
    }
  };
  for (const SourceRecord& record : log.records) {
    report_notes_before(record.line);
    CountUp(counts.read);
    ConvertedRecord converted = ConvertRecord(record);
    if (!converted.converted) {
      CountUp(counts.not_converted);
      reporter.RecordError(record.line, counts.read, DescribeRecord(record), converted.reason);
      continue;
    }
    CountUp(counts.converted);
    CountUp(counts.positions[static_cast<int>(converted.source)]);
    result.lines.push_back(std::move(converted.line));
  }
  report_notes_before(INT32_MAX);
  result.own_station = FindOwnStation(log);
  result.exit_code = counts.not_converted > 0 ? kImportSomeNotConverted : kImportAllConverted;
  return result;
}

int RunImport(const ImportOptions& options, ImportReporter& reporter, std::FILE* standard_output) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(options.input, &text, &error)) {
    reporter.Failure(0, "cannot read " + options.input + ": " + error);
    return kImportUnreadable;
  }
  ImportResult result = ConvertLog(text, reporter);
  if (result.exit_code == kImportUnreadable) return result.exit_code;

  if (options.output.empty()) {
    if (!WriteAll(standard_output, Joined(result.lines, kLineEnd))) {
      reporter.Failure(0, "cannot write the log to standard output");
      return kImportOutputFailed;
    }
  } else if (!WriteNewFile(options.output, Joined(result.lines, "\n"), reporter)) {
    return kImportOutputFailed;
  }
  reporter.OwnStationFound(result.own_station);
  reporter.Finished(result.counts);
  return result.exit_code;
}

}  // namespace zelk

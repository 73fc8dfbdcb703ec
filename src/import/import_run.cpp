#include "import/import_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "front/zelk_settings.h"
#include "import/adi_tokenizer.h"
#include "import/adx_reader.h"
#include "import/cabrillo_reader.h"
#include "import/import_output.h"
#include "import/layout9_line.h"
#include "import/source_terms.h"
#include "platform/ascii_case.h"
#include "platform/count_up.h"
#include "platform/dos_file_names.h"

namespace zelk {

namespace {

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

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Takes what `record` gives of the own station where `station` has nothing yet.
void TakeOwnStation(const SourceRecord& record, bool header, const SourceTerms& terms,
                    OwnStation& station) {
  auto named = [&](std::string_view field) {
    return header ? terms.HeaderField(field) : terms.RecordField(field);
  };
  if (station.call.empty()) {
    for (const char* field : {"STATION_CALLSIGN", "OPERATOR", "CALLSIGN"}) {
      const std::string* call = record.Find(field);
      if (call == nullptr || !IsCallSign(Trimmed(*call))) continue;
      station.call = Trimmed(*call);
      UpperCaseAscii(station.call);
      station.call_field = named(field);
      break;
    }
  }
  if (station.position.empty()) {
    if (std::optional<FoundPosition> own = FindOwnPosition(record)) {
      station.position = PositionText(own->position);
      station.position_field = named(own->field);
    }
  }
}

// Tells `reporter` of the notes and faults of `log` that stand on lines up to `line`, in the
// order of their lines, from `next_note` and `next_fault` on; counts them.
struct LineOrderedReports {
  const SourceLog& log;
  ImportReporter& reporter;
  ImportCounts& counts;
  size_t next_note = 0;
  size_t next_fault = 0;

  void UpTo(int32_t line) {
    while (true) {
      const bool note = next_note < log.notes.size() && log.notes[next_note].line <= line;
      const bool fault = next_fault < log.faults.size() && log.faults[next_fault].line <= line;
      if (fault && (!note || log.faults[next_fault].line <= log.notes[next_note].line)) {
        const SourceFault& source = log.faults[next_fault++];
        CountUp(counts.by_reason[static_cast<size_t>(source.fault.reason)]);
        reporter.FileFault(source.line, source.fault);
      } else if (note) {
        const SourceNote& source = log.notes[next_note++];
        CountUp(counts.not_claimed);
        reporter.RecordNote(source.line, source.kind, DescribeRecord(source.record), source.reason);
      } else {
        return;
      }
    }
  }
};

}  // namespace

OwnStation FindOwnStation(const SourceLog& log) {
  const SourceTerms& terms = TermsOf(log.format);
  OwnStation station;
  TakeOwnStation(log.header, true, terms, station);
  for (const SourceRecord& record : log.records) {
    if (!station.call.empty() && !station.position.empty()) break;
    TakeOwnStation(record, false, terms, station);
  }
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
        result.exit_code = kExitUnusable;
        return result;
      }
      break;
    }
    case LogFormat::kCabrillo:
      log = ReadCabrillo(text);
      break;
    case LogFormat::kUnknown:
      reporter.Failure(0, "not an ADIF (ADI, ADX) or Cabrillo log");
      result.exit_code = kExitUnusable;
      return result;
  }
  result.format = log.format;
  const SourceTerms& terms = TermsOf(log.format);

  ImportCounts& counts = result.counts;
  LineOrderedReports reports{log, reporter, counts};
  for (const SourceRecord& record : log.records) {
    reports.UpTo(record.line);
    CountUp(counts.read);
    ConvertedRecord converted = ConvertRecord(record, terms);
    if (!converted.converted) {
      CountUp(counts.not_converted);
      for (const ImportFault& fault : converted.faults) {
        CountUp(counts.by_reason[static_cast<size_t>(fault.reason)]);
      }
      reporter.RecordError(record.line, counts.read, DescribeRecord(record), converted.faults);
      continue;
    }
    CountUp(counts.converted);
    CountUp(counts.positions[static_cast<int>(converted.source)]);
    result.lines.push_back(std::move(converted.line));
  }
  reports.UpTo(INT32_MAX);
  if (log.records.empty()) reporter.FileWarning("the file " + std::string(terms.no_records));
  result.own_station = FindOwnStation(log);
  const bool findings = counts.not_converted > 0 || !log.faults.empty() || log.records.empty();
  result.exit_code = findings ? kExitFindings : kExitDone;
  return result;
}

int RunImport(const ImportOptions& options, ImportReporter& reporter, std::FILE* standard_output) {
  const std::string input = ResolveDosPath(options.input);
  const std::string why = WhyUnreadable(input);
  if (!why.empty()) {
    reporter.Failure(0, "cannot read " + options.input + ": " + why);
    return kExitUnusable;
  }
  ImportOutput output(TargetsOf(options));
  const WriteOutcome opened = output.Open();
  if (opened.exit_code != kExitDone) {
    reporter.Failure(0, opened.message);
    return opened.exit_code;
  }

  std::string text;
  std::string error;
  if (!ReadWholeFile(input, &text, &error)) {
    reporter.Failure(0, "cannot read " + options.input + ": " + error);
    return kExitUnusable;
  }
  ImportResult result = ConvertLog(text, reporter);
  if (result.exit_code == kExitUnusable) return result.exit_code;

  const WriteOutcome written = output.Finish(result.lines, result.own_station, standard_output);
  reporter.OwnStationFound(result.own_station);
  reporter.Finished(result.counts, TermsOf(result.format));
  if (!written.message.empty()) {
    if (written.failed) {
      reporter.Failure(0, written.message);
    } else {
      reporter.Outcome(written.message);
    }
  }
  return std::max(result.exit_code, written.exit_code);
}

}  // namespace zelk

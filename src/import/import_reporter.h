#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "import/import_fault.h"
#include "import/position_sources.h"
#include "import/source_terms.h"

namespace zelk {

// The counts that close an import.
struct ImportCounts {
  int32_t read = 0;
  int32_t converted = 0;
  int32_t not_converted = 0;
  int32_t not_claimed = 0;                                    // Cabrillo's X-QSO lines
  int32_t positions[kPositionSourceCount] = {0, 0, 0, 0, 0};  // by PositionSource
  // By ImportReason: the records not converted for it (a record with several faults counts
  // under each), or the fields of the file not read for it.
  std::array<int32_t, kImportReasonCount> by_reason{};
};

// The own station as the log gives it; an empty text is not known. The fields are named as
// the log's format names them (STATION_CALLSIGN, CALLSIGN:).
struct OwnStation {
  std::string call;
  std::string call_field;
  std::string position;  // such as 43N23E
  std::string position_field;
};

// Receives what an import has to say; the program decides how it looks. Texts are handed on
// as the file holds them, control bytes and all: showing them safely is the receiver's part.
class ImportReporter {
 public:
  virtual ~ImportReporter() = default;
  // A record that was not converted, with every fault it has; `record` is its number from 1,
  // `label` its call, date and time.
  virtual void RecordError(int32_t line, int32_t record, const std::string& label,
                           const std::vector<ImportFault>& faults) = 0;
  // A line that holds a QSO but is not converted on purpose.
  // `kind` names the line's kind (X-QSO).
  virtual void RecordNote(int32_t line, const std::string& kind, const std::string& label,
                          const std::string& reason) = 0;
  // A part of the file that was passed over, such as a field whose length runs past the end.
  virtual void FileFault(int32_t line, const ImportFault& fault) = 0;
  // The file as a whole is odd but was read, such as one that holds no records.
  virtual void FileWarning(const std::string& message) = 0;
  // The whole import fails: the file cannot be read or is of no known format, or the output
  // cannot be written. `line` is 0 when the failure is not at a line of the file.
  virtual void Failure(int32_t line, const std::string& message) = 0;
  // What became of the files written, when it needs saying ("wrote RORERO.CFG ...").
  virtual void Outcome(const std::string& message) = 0;
  virtual void OwnStationFound(const OwnStation& station) = 0;
  // The closing counts, the sources named in `terms`.
  virtual void Finished(const ImportCounts& counts, const SourceTerms& terms) = 0;
};

// Writes the messages to a stream (standard error) as
// `FILE:LINE: error: record N (CALL date time): fault; fault` and closing lines
// `zelk-import: ...`, among them one line for each reason of the faults with its count, most
// frequent first. Every text is shown through ShownText, so that no byte of a log can drive
// the terminal or cut a message.
class StreamImportReporter : public ImportReporter {
 public:
  StreamImportReporter(std::FILE* stream, std::string file)
      : stream_(stream), file_(std::move(file)) {}

  void RecordError(int32_t line, int32_t record, const std::string& label,
                   const std::vector<ImportFault>& faults) override;
  void RecordNote(int32_t line, const std::string& kind, const std::string& label,
                  const std::string& reason) override;
  void FileFault(int32_t line, const ImportFault& fault) override;
  void FileWarning(const std::string& message) override;
  void Failure(int32_t line, const std::string& message) override;
  void Outcome(const std::string& message) override;
  void OwnStationFound(const OwnStation& station) override;
  void Finished(const ImportCounts& counts, const SourceTerms& terms) override;

 private:
  // Writes `text` shown through ShownText, and a line end.
  void Line(const std::string& text);

  std::FILE* stream_;
  std::string file_;
};

}  // namespace zelk

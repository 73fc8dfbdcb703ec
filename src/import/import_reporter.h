#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "import/position_sources.h"

namespace zelk {

// The counts that close an import.
struct ImportCounts {
  int32_t read = 0;
  int32_t converted = 0;
  int32_t not_converted = 0;
  int32_t not_claimed = 0;                                    // Cabrillo's X-QSO lines
  int32_t positions[kPositionSourceCount] = {0, 0, 0, 0, 0};  // by PositionSource
};

// The own station as the log gives it; an empty text is not known.
struct OwnStation {
  std::string call;
  std::string call_field;
  std::string position;  // such as 43N23E
  std::string position_field;
};

// Receives what an import has to say; the program decides how it looks.
class ImportReporter {
 public:
  virtual ~ImportReporter() = default;
  // A record that was not converted; `record` is its number from 1, `label` its call, date
  // and time.
  virtual void RecordError(int32_t line, int32_t record, const std::string& label,
                           const std::string& reason) = 0;
  // A line that holds a QSO but is not converted on purpose.
  // `kind` names the line's kind (X-QSO).
  virtual void RecordNote(int32_t line, const std::string& kind, const std::string& label,
                          const std::string& reason) = 0;
  // The whole file fails: it cannot be read, is of no known format, or the output fails.
  virtual void Failure(int32_t line, const std::string& message) = 0;
  virtual void OwnStationFound(const OwnStation& station) = 0;
  virtual void Finished(const ImportCounts& counts) = 0;
};

// Writes the messages to a stream (standard error) as
// `FILE:LINE: error: record N (CALL date time): reason` and closing lines `zelk-import: ...`.
class StreamImportReporter : public ImportReporter {
 public:
  StreamImportReporter(std::FILE* stream, std::string file)
      : stream_(stream), file_(std::move(file)) {}

  void RecordError(int32_t line, int32_t record, const std::string& label,
                   const std::string& reason) override;
  void RecordNote(int32_t line, const std::string& kind, const std::string& label,
                  const std::string& reason) override;
  void Failure(int32_t line, const std::string& message) override;
  void OwnStationFound(const OwnStation& station) override;
  void Finished(const ImportCounts& counts) override;

 private:
  std::FILE* stream_;
  std::string file_;
};

}  // namespace zelk

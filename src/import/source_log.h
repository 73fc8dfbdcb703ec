#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_fault.h"
#include "import/log_format.h"

namespace zelk {

// One field of a logger's record: its name upper-cased (CALL, APP_N1MM_EXCHANGE1) and its
// value as the file holds it.
struct SourceField {
  std::string name;
  std::string value;
};

// One QSO as a logger wrote it, before any judgement: the fields in file order and the line
// of the file where the record starts.
struct SourceRecord {
  int32_t line = 0;
  std::vector<SourceField> fields;
  // The values that the reader changed into ADIF's form, as the file writes them (Cabrillo's
  // frequency in kHz, its date yyyy-mm-dd), for messages. ADIF records have none.
  std::vector<SourceField> as_written;

  // The first field named `name` (upper case), or nullptr.
  const std::string* Find(std::string_view name) const { return FindIn(fields, name); }
  // The value of the field `name` as the file writes it, or nullptr when there is no field.
  const std::string* Written(std::string_view name) const {
    const std::string* written = FindIn(as_written, name);
    return written != nullptr ? written : Find(name);
  }

 private:
  static const std::string* FindIn(const std::vector<SourceField>& list, std::string_view name) {
    for (const SourceField& field : list) {
      if (field.name == name) return &field.value;
    }
    return nullptr;
  }
};

// A line of the file that holds a QSO but is deliberately not converted, such as Cabrillo's
// X-QSO (a QSO the station does not claim).
struct SourceNote {
  int32_t line = 0;
  SourceRecord record;
  std::string kind;  // X-QSO
  std::string reason;
};

// A part of the file that the reader could not take, such as an ADIF field whose length runs
// past the end of the file; reading went on after it.
struct SourceFault {
  int32_t line = 0;
  ImportFault fault;
};

// What a reader makes of a whole file: its format, the header fields (of every header, the
// first value of a name winning), the records, the notes and the faults, each in file order.
struct SourceLog {
  LogFormat format = LogFormat::kAdi;
  SourceRecord header;
  std::vector<SourceRecord> records;
  std::vector<SourceNote> notes;
  std::vector<SourceFault> faults;
};

}  // namespace zelk

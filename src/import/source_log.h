#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

  // The first field named `name` (upper case), or nullptr.
  const std::string* Find(std::string_view name) const {
    for (const SourceField& field : fields) {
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

// What a reader makes of a whole file: the header fields (of every header, the first value
// of a name winning), the records in file order and the notes.
struct SourceLog {
  SourceRecord header;
  std::vector<SourceRecord> records;
  std::vector<SourceNote> notes;
};

}  // namespace zelk

#pragma once

#include <string>

#include "import/source_log.h"

namespace zelk::testing {

// A read log as one line: "header: NAME=value ...; LINE: NAME=value ...; ...".
inline std::string DumpSourceLog(const SourceLog& log) {
  std::string dump = "header:";
  for (const SourceField& field : log.header.fields) dump += " " + field.name + "=" + field.value;
  for (const SourceRecord& record : log.records) {
    dump += "; " + std::to_string(record.line) + ":";
    for (const SourceField& field : record.fields) dump += " " + field.name + "=" + field.value;
  }
  return dump;
}

}  // namespace zelk::testing

#pragma once

#include <string>

#include "import/source_log.h"

namespace zelk::testing {

// A read log as one line: "header: NAME=value ...; LINE: NAME=value ...; ...; fault LINE:
// text; ...".
inline std::string DumpSourceLog(const SourceLog& log) {
  std::string dump = "header:";
  for (const SourceField& field : log.header.fields) dump += " " + field.name + "=" + field.value;
  for (const SourceRecord& record : log.records) {
    dump += "; " + std::to_string(record.line) + ":";
    for (const SourceField& field : record.fields) dump += " " + field.name + "=" + field.value;
  }
  for (const SourceFault& fault : log.faults) {
    dump += "; fault " + std::to_string(fault.line) + ": " + fault.fault.text;
  }
  return dump;
}

}  // namespace zelk::testing

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/source_log.h"

namespace zelk {

// Where and why an ADX file cannot be read.
struct AdxError {
  int32_t line = 0;
  std::string message;
};

// Reads an ADX file (ADIF's XML form) with the expat parser: the fields of HEADER and of each
// RECORD under RECORDS, element names upper-cased; <APP PROGRAMID="P" FIELDNAME="F"> becomes
// the field APP_P_F and <USERDEF FIELDNAME="F"> in a record the field F. A record starts on
// the line of its <RECORD> tag. Returns false and fills `error` when the text is not
// well-formed XML (or the build has no expat); `log` is then incomplete.
bool ReadAdx(std::string_view text, SourceLog* log, AdxError* error);

}  // namespace zelk

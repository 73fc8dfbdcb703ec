#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_fault.h"
#include "import/position_sources.h"
#include "import/source_log.h"
#include "import/source_terms.h"

namespace zelk {

// What one logger's record becomes: a line of layout 9 (without its line end), or every fault
// that keeps it from becoming one.
struct ConvertedRecord {
  bool converted = false;
  std::string line;
  std::vector<ImportFault> faults;                    // in the order of the line's parts
  PositionSource source = PositionSource::kExchange;  // of the partner's position
};

// Turns a record into a layout-9 line `dd-mm-yy hh:mm CW MHz CALL sent rcvd POSITION`,
// choosing the fields so: the call from CALL (upper-cased); the date from QSO_DATE (yyyymmdd,
// 2000 to 2099) and the time from TIME_ON (hhmm or hhmmss, seconds dropped); the band from
// FREQ in MHz, else from BAND (80M), written as the band's nominal frequency; the sent serial
// from STX, else the first whole number of STX_STRING, and the received one from SRX, else
// SRX_STRING, else the APP_ field that gave the position (an RST such as 599 before another
// number is passed over; 1 to 32767, written with at least three digits); the partner's
// position as FindPartnerPosition finds it. A MODE other than CW, a frequency or band outside
// the contest's six bands and any value missing or out of range are faults; every part is
// judged, so that a record tells all of its faults at once. A line made of sound parts is
// judged by zelk's own line check before it is handed out; a line that the check refuses is
// no conversion, the check's reason being its fault. The texts show the values as the file
// writes them and speak in `terms`.
ConvertedRecord ConvertRecord(const SourceRecord& record,
                              const SourceTerms& terms = TermsOf(LogFormat::kAdi));

// True when `call` can be a call of a zelk line: one word of printable ASCII, at most 47
// characters.
bool IsCallSign(std::string_view call);

// The texts of `faults`, in their order, separated by "; ".
std::string JoinedFaults(const std::vector<ImportFault>& faults);

// "YU1ABC 2026-03-15 12:34": the record's call, date and time for messages, each as written
// when it has no usual form and "-" when it is missing.
std::string DescribeRecord(const SourceRecord& record);

}  // namespace zelk

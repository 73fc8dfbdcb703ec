#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "import/log_format.h"
#include "import/position_sources.h"

namespace zelk {

// What messages call a field of the records, where the format has a name of its own for it.
struct FieldTerm {
  std::string_view field;  // ADIF's name, as the readers hand the field on
  std::string_view term;
};

// How messages name what a logger's file holds, in the terms of its format: ADIF's field names,
// or Cabrillo's tags and the fields of its QSO: lines. The readers hand every value on under
// ADIF's name; these say what the user's file calls it.
struct SourceTerms {
  std::string_view frequency_unit;  // of the frequency as the file writes it: "MHz"
  std::string_view no_frequency;    // "no frequency or band"
  std::string_view no_records;      // "holds no records", said of the file
  std::string_view header_suffix;   // after a header field's name: ":" for Cabrillo's tags
  std::span<const FieldTerm> record_fields;
  // The sources of partner positions as the closing count names them, by PositionSource; an
  // empty one is a source that the format does not have, left out of the count.
  std::array<std::string_view, kPositionSourceCount> position_sources;

  // What messages call the header field `name` and the record field `name`.
  std::string HeaderField(std::string_view name) const;
  std::string RecordField(std::string_view name) const;
};

// The terms of `format`; ADX has ADIF's.
const SourceTerms& TermsOf(LogFormat format);

}  // namespace zelk

#include "import/source_terms.h"

namespace zelk {

namespace {

constexpr FieldTerm kCabrilloRecordFields[] = {
    {"STATION_CALLSIGN", "the own call of the QSO: lines"},
    {"STX_STRING", "the sent exchange of the QSO: lines"},
};

constexpr SourceTerms kAdifTerms = {
    "MHz",
    "no frequency or band",
    "holds no records",
    "",
    {},
    {"the exchange", "APP_ fields", "QTH", "LAT/LON", "GRIDSQUARE"},
};

constexpr SourceTerms kCabrilloTerms = {
    "kHz", "no frequency",        "holds no QSO: lines",
    ":",   kCabrilloRecordFields, {"the received exchange", "", "", "", ""},
};

}  // namespace

std::string SourceTerms::HeaderField(std::string_view name) const {
  return std::string(name) + std::string(header_suffix);
}

std::string SourceTerms::RecordField(std::string_view name) const {
  for (const FieldTerm& term : record_fields) {
    if (term.field == name) return std::string(term.term);
  }
  return std::string(name);
}

const SourceTerms& TermsOf(LogFormat format) {
  return format == LogFormat::kCabrillo ? kCabrilloTerms : kAdifTerms;
}

}  // namespace zelk

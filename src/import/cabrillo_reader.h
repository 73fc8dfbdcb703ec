#pragma once

#include <string_view>

#include "import/source_log.h"

namespace zelk {

// Reads a Cabrillo log (3.0 or 2.0). Lines before START-OF-LOG: and after END-OF-LOG: are
// ignored, tags are matched in any case. Each QSO: line `freq mode date time own-call
// sent-exchange call received-exchange [t]`, split on blanks or tabs, becomes a record in
// ADIF's terms: FREQ (kHz turned into MHz), MODE, QSO_DATE (yyyymmdd from yyyy-mm-dd),
// TIME_ON, STATION_CALLSIGN, CALL, STX_STRING and SRX_STRING (the exchanges as written) and
// STX and SRX (the last whole number of each exchange, so an RST before the serial is passed
// over); the frequency and the date are also kept as written, for messages. The exchanges are
// of equal length; a line that does not split so is divided after the first position token of
// the sent exchange. An X-QSO: line becomes a note. The header tags go to the header under
// their names (CALLSIGN, CONTEST, ...).
SourceLog ReadCabrillo(std::string_view text);

}  // namespace zelk

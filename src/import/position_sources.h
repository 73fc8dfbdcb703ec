#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/source_log.h"

namespace zelk {

// A position in whole degrees, north and east positive, as layout 9 writes it.
struct WholePosition {
  int latitude = 0;
  int longitude = 0;
};

// Where a partner's position was found, in the order the fields are tried.
enum class PositionSource { kExchange, kAppField, kQth, kLatLon, kGridSquare };
inline constexpr int kPositionSourceCount = 5;

struct FoundPosition {
  WholePosition position;
  PositionSource source = PositionSource::kExchange;
  std::string field;  // the field it came from, such as SRX_STRING or MY_GRIDSQUARE
};

// "55N37E", "33S70W", "0N0E": the layout's form of a position.
std::string PositionText(WholePosition position);

// A word such as 55N37E, 55n37e or 55N37O: one to three digits, N or S, one to three digits,
// E, O or W. Values are not limited: 95N37E stays 95N37E, for the contest's own check.
std::optional<WholePosition> ParsePositionWord(std::string_view word);

// The words of an exchange or other free text: runs of letters, digits and the characters
// . - + (so that 43.5N23E stays one word); anything else separates them.
std::vector<std::string_view> ExchangeWords(std::string_view text);

// The first position word in a free text; a position may also be written as two words
// (55N 37E).
std::optional<WholePosition> FindPositionInText(std::string_view text);

// ADIF's location "XDDD MM.MMM" (N055 45.000, w003 12.500): degrees with minutes, positive
// for N and E. `latitude` selects the letters N/S and the limit 90, else E/W and 180.
std::optional<double> ParseAdifLocation(std::string_view text, bool latitude);

// The centre of a Maidenhead locator of 2, 4, 6 or 8 characters (KO85, JN85ll), in degrees
// as {latitude, longitude}; none for a text that is no locator.
std::optional<WholePosition> GridSquareCentre(std::string_view grid);

// Degrees rounded to whole ones, halves away from zero.
WholePosition RoundPosition(double latitude, double longitude);

// The partner's position: a position word in SRX_STRING, in the APP_ fields (not those
// named SENT or MY...) or in QTH, else LAT and LON, else the centre of GRIDSQUARE.
std::optional<FoundPosition> FindPartnerPosition(const SourceRecord& record);

// The own station's position: a position word in STX_STRING, else MY_LAT and MY_LON, else
// the centre of MY_GRIDSQUARE.
std::optional<FoundPosition> FindOwnPosition(const SourceRecord& record);

}  // namespace zelk

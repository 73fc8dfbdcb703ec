#pragma once

#include <string>

#include "report/listing_row.h"

namespace zelk {

// The listing's header line, with its line end.
inline constexpr char kListingHeader[] =
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\n";
// A listing line: date (two-digit year), time, mode, frequency, call, the serials' texts, the
// position's text, points and the remark's text. The line end is the output's.
inline constexpr char kListingLineFormat[] =
    "%02d-%02d-%02d  %02d:%02d CW   %4.1f %-15s %4s %4s %-12s %3.0f %-4s";
// The listing's year is the date's less this.
inline constexpr int kListingYearBase = 2000;
// A serial's text: at least three digits, from 1000 on as many as it has.
inline constexpr char kShortSerialFormat[] = "%03.0f";
inline constexpr char kLongSerialFormat[] = "%4.0f";
// Each half of a position's text: whole degrees, never negative, and the letter of the side.
inline constexpr char kDegreesFormat[] = "%1.0f%c";
// The remarks' texts and the band change number that takes their place.
inline constexpr char kDuplicateText[] = "Double";
inline constexpr char kBadCoordinatesText[] = "Coord!";
inline constexpr char kBandChangeFormat[] = "%3d";

// The plain listing: each text as snprintf writes it with the formats above. The listing
// itself is written by a fast twin (report/qso_listing.h) that is tested equal to these.

// A serial as the listing writes it: kLongSerialFormat from 1000 on, else kShortSerialFormat.
std::string ListingSerialText(double serial);

// The position's text: latitude with n or s, longitude with o or w, each in whole degrees of
// its magnitude (a zero, also -0, with n or o).
std::string ListingPositionText(double latitude, double longitude);

// The remark's text, or the band change number in its place.
std::string ListingRemarkText(const ListingRow& row);

// The line of `row`, without its line end.
std::string ListingRowText(const ListingRow& row);

}  // namespace zelk

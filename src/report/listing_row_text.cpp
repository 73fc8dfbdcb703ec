#include "report/listing_row_text.h"

#include <cstdio>

namespace zelk {

namespace {

// Room for any number that the formats write: a double's %.0f has at most 309 digits.
constexpr size_t kTextRoom = 400;

std::string DegreesText(double value, char positive, char negative) {
  double magnitude = value < 0 ? -value : value;
  magnitude += 0.0;  // never -0
  char text[kTextRoom];
  std::snprintf(text, sizeof text, kDegreesFormat, magnitude, value < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string ListingSerialText(double serial) {
  char text[kTextRoom];
  std::snprintf(text, sizeof text, serial >= 1000 ? kLongSerialFormat : kShortSerialFormat, serial);
  return text;
}

std::string ListingPositionText(double latitude, double longitude) {
  return DegreesText(latitude, 'n', 's') + DegreesText(longitude, 'o', 'w');
}

std::string ListingRemarkText(const ListingRow& row) {
  if (row.band_changed) {
    char text[16];
    std::snprintf(text, sizeof text, kBandChangeFormat, row.band_change);
    return text;
  }
  if (row.remark == kRemarkDuplicate) return kDuplicateText;
  if (row.remark == kRemarkBadCoordinates) return kBadCoordinatesText;
  return "";
}

std::string ListingRowText(const ListingRow& row) {
  char line[4096];  // every field at its longest
  std::snprintf(line, sizeof line, kListingLineFormat, row.date.day, row.date.month,
                row.date.year - kListingYearBase, row.hours, row.minutes, row.freq,
                std::string(row.call).c_str(), ListingSerialText(row.sent_serial).c_str(),
                ListingSerialText(row.received_serial).c_str(),
                ListingPositionText(row.latitude, row.longitude).c_str(), row.points,
                ListingRemarkText(row).c_str());
  return line;
}

}  // namespace zelk

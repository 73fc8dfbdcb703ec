#pragma once

#include <string>
#include <string_view>

namespace zelk {

// Turns a position text such as 43N23E into a signed latitude and longitude (north and east
// positive) and prints it back as the coordinate text (43n23o) for messages. Only the exact
// words "S" and "W" make a value negative. The scan fields live on between calls: a scan that
// stops early leaves the fields it did not reach as the previous call left them.
struct CoordinateParser {
  // Parses the first 12 characters of `text` and sets latitude, longitude and
  // coordinate_text. Returns true when the text gave both numbers and both words.
  bool Parse(std::string_view text);

  double latitude = 0;
  double longitude = 0;
  std::string coordinate_text;

  // Scan fields.
  float first_number = 0;
  float second_number = 0;
  std::string first_word;   // at most 3 characters
  std::string second_word;  // at most 3 characters
};

}  // namespace zelk

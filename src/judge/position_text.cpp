#include "judge/position_text.h"

#include "platform/ascii_case.h"

namespace zelk {

namespace {

// Reads one to three digits from the start of `text`, moving past them; -1 when none.
int32_t TakeDegrees(std::string_view& text) {
  int32_t value = 0;
  size_t count = 0;
  while (count < text.size() && count < 4 && text[count] >= '0' && text[count] <= '9') {
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  if (count == 0 || count > 3) return -1;
  text.remove_prefix(count);
  return value;
}

}  // namespace

std::string PositionText(const Position& position) {
  std::string text = std::to_string(position.latitude < 0 ? -int64_t{position.latitude}
                                                          : int64_t{position.latitude});
  text += position.latitude < 0 ? 'S' : 'N';
  text += std::to_string(position.longitude < 0 ? -int64_t{position.longitude}
                                                : int64_t{position.longitude});
  text += position.longitude < 0 ? 'W' : 'E';
  return text;
}

std::optional<Position> ReadPositionText(std::string_view text) {
  const int32_t latitude = TakeDegrees(text);
  if (latitude < 0 || latitude > 90 || text.empty()) return std::nullopt;
  const char north_south = AsciiUpper(text.front());
  if (north_south != 'N' && north_south != 'S') return std::nullopt;
  text.remove_prefix(1);
  const int32_t longitude = TakeDegrees(text);
  if (longitude < 0 || longitude > 180 || text.size() != 1) return std::nullopt;
  const char east_west = AsciiUpper(text.front());
  if (east_west != 'E' && east_west != 'O' && east_west != 'W') return std::nullopt;
  Position position;
  position.latitude = north_south == 'S' ? -latitude : latitude;
  position.longitude = east_west == 'W' ? -longitude : longitude;
  return position;
}

}  // namespace zelk

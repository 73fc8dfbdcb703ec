#include "import/position_sources.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/ascii_case.h"

namespace zelk {

namespace {

constexpr int kPositionDigits = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads one to three digits from `text` at `pos`; false when there are none or more.
bool ReadDegrees(std::string_view text, size_t& pos, int* value) {
  size_t start = pos;
  int number = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < kPositionDigits + 1) {
    number = number * 10 + (text[pos] - '0');
    ++pos;
  }
  size_t count = pos - start;
  if (count == 0 || count > kPositionDigits) return false;
  *value = number;
  return true;
}

std::optional<WholePosition> PositionFromFields(const SourceRecord& record,
                                                std::string_view latitude_field,
                                                std::string_view longitude_field) {
  const std::string* latitude_text = record.Find(latitude_field);
  const std::string* longitude_text = record.Find(longitude_field);
  if (latitude_text == nullptr || longitude_text == nullptr) return std::nullopt;
  std::optional<double> latitude = ParseAdifLocation(*latitude_text, true);
  std::optional<double> longitude = ParseAdifLocation(*longitude_text, false);
  if (!latitude || !longitude) return std::nullopt;
  return RoundPosition(*latitude, *longitude);
}

bool IsOwnAppField(std::string_view name) {
  if (name.find("SENT") != std::string_view::npos) return true;
  size_t program_end = name.find('_', 4);  // after APP_
  return program_end != std::string_view::npos && name.substr(program_end + 1, 2) == "MY";
}

bool IsWordCharacter(char c) {
  return IsDigit(c) || IsLetter(c) || c == '.' || c == '-' || c == '+';
}

}  // namespace

std::vector<std::string_view> ExchangeWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !IsWordCharacter(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && IsWordCharacter(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string PositionText(WholePosition position) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d%c%d%c", std::abs(position.latitude),
                position.latitude < 0 ? 'S' : 'N', std::abs(position.longitude),
                position.longitude < 0 ? 'W' : 'E');
  return buffer;
}

std::optional<WholePosition> ParsePositionWord(std::string_view word) {
  size_t pos = 0;
  WholePosition position;
  if (!ReadDegrees(word, pos, &position.latitude) || pos >= word.size()) return std::nullopt;
  char north_south = AsciiUpper(word[pos++]);
  if (north_south != 'N' && north_south != 'S') return std::nullopt;
  if (!ReadDegrees(word, pos, &position.longitude) || pos + 1 != word.size()) return std::nullopt;
  char east_west = AsciiUpper(word[pos]);
  if (east_west != 'E' && east_west != 'O' && east_west != 'W') return std::nullopt;
  if (north_south == 'S') position.latitude = -position.latitude;
  if (east_west == 'W') position.longitude = -position.longitude;
  return position;
}

std::optional<WholePosition> FindPositionInText(std::string_view text) {
  std::vector<std::string_view> words = ExchangeWords(text);
  for (size_t i = 0; i < words.size(); ++i) {
    if (std::optional<WholePosition> position = ParsePositionWord(words[i])) return position;
    if (i + 1 < words.size()) {
      std::string joined = std::string(words[i]) + std::string(words[i + 1]);
      std::optional<WholePosition> position = ParsePositionWord(joined);
      if (position && words[i].size() >= 2 && IsLetter(words[i].back())) return position;
    }
  }
  return std::nullopt;
}

std::optional<double> ParseAdifLocation(std::string_view text, bool latitude) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size()) return std::nullopt;
  char hemisphere = AsciiUpper(text[pos++]);
  bool positive = hemisphere == (latitude ? 'N' : 'E');
  if (!positive && hemisphere != (latitude ? 'S' : 'W')) return std::nullopt;
  int degrees;
  if (!ReadDegrees(text, pos, &degrees)) return std::nullopt;
  if (pos >= text.size() || text[pos] != ' ') return std::nullopt;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  size_t start = pos;
  double minutes = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < 2) {
    minutes = minutes * 10 + (text[pos++] - '0');
  }
  if (pos == start) return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {
    double scale = 0.1;
    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, scale /= 10) {
      minutes += (text[pos] - '0') * scale;
    }
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size() || minutes >= 60) return std::nullopt;
  double value = degrees + minutes / 60;
  if (value > (latitude ? 90 : 180)) return std::nullopt;
  return positive ? value : -value;
}

std::optional<WholePosition> GridSquareCentre(std::string_view grid) {
  while (!grid.empty() && grid.back() == ' ') grid.remove_suffix(1);
  if (grid.empty() || grid.size() % 2 != 0 || grid.size() > 8) return std::nullopt;
  // Each pair of characters divides the cell of the pair before it: fields of 20 x 10
  // degrees (A to R), squares of a tenth of that (0 to 9), subsquares of a 24th (A to X),
  // extended squares of a tenth again (0 to 9).
  double longitude = -180, latitude = -90;
  double width = 360, height = 180;
  for (size_t pair = 0; pair < grid.size() / 2; ++pair) {
    bool digits = pair % 2 == 1;
    int divisions = digits ? 10 : (pair == 0 ? 18 : 24);
    width /= divisions;
    height /= divisions;
    int steps[2];
    for (int axis = 0; axis < 2; ++axis) {
      char c = AsciiUpper(grid[pair * 2 + axis]);
      int step = digits ? c - '0' : c - 'A';
      if (step < 0 || step >= divisions) return std::nullopt;
      steps[axis] = step;
    }
    longitude += steps[0] * width;
    latitude += steps[1] * height;
  }
  return RoundPosition(latitude + height / 2, longitude + width / 2);
}

WholePosition RoundPosition(double latitude, double longitude) {
  return {static_cast<int>(std::round(latitude)), static_cast<int>(std::round(longitude))};
}

std::optional<FoundPosition> FindPartnerPosition(const SourceRecord& record) {
  if (const std::string* exchange = record.Find("SRX_STRING")) {
    if (std::optional<WholePosition> position = FindPositionInText(*exchange)) {
      return FoundPosition{*position, PositionSource::kExchange, "SRX_STRING"};
    }
  }
  for (const SourceField& field : record.fields) {
    if (field.name.rfind("APP_", 0) != 0 || IsOwnAppField(field.name)) continue;
    if (std::optional<WholePosition> position = FindPositionInText(field.value)) {
      return FoundPosition{*position, PositionSource::kAppField, field.name};
    }
  }
  if (const std::string* qth = record.Find("QTH")) {
    if (std::optional<WholePosition> position = FindPositionInText(*qth)) {
      return FoundPosition{*position, PositionSource::kQth, "QTH"};
    }
  }
  if (std::optional<WholePosition> position = PositionFromFields(record, "LAT", "LON")) {
    return FoundPosition{*position, PositionSource::kLatLon, "LAT/LON"};
  }
  if (const std::string* grid = record.Find("GRIDSQUARE")) {
    if (std::optional<WholePosition> position = GridSquareCentre(*grid)) {
      return FoundPosition{*position, PositionSource::kGridSquare, "GRIDSQUARE"};
    }
  }
  return std::nullopt;
}

std::optional<FoundPosition> FindOwnPosition(const SourceRecord& record) {
  if (const std::string* exchange = record.Find("STX_STRING")) {
    if (std::optional<WholePosition> position = FindPositionInText(*exchange)) {
      return FoundPosition{*position, PositionSource::kExchange, "STX_STRING"};
    }
  }
  if (std::optional<WholePosition> position = PositionFromFields(record, "MY_LAT", "MY_LON")) {
    return FoundPosition{*position, PositionSource::kLatLon, "MY_LAT/MY_LON"};
  }
  if (const std::string* grid = record.Find("MY_GRIDSQUARE")) {
    if (std::optional<WholePosition> position = GridSquareCentre(*grid)) {
      return FoundPosition{*position, PositionSource::kGridSquare, "MY_GRIDSQUARE"};
    }
  }
  return std::nullopt;
}

}  // namespace zelk

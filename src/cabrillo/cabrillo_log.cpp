#include "cabrillo/cabrillo_log.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tables/qso_table.h"

namespace zelk {

namespace {

constexpr size_t kChunk = 1 << 16;

// Whole degrees with the letters Cabrillo exchanges use: 55N37E, 33S70W.
std::string PositionText(double latitude, double longitude) {
  char text[96];
  std::snprintf(text, sizeof text, "%.0f%c%.0f%c", std::fabs(latitude) + 0.0,
                latitude < 0 ? 'S' : 'N', std::fabs(longitude) + 0.0, longitude < 0 ? 'W' : 'E');
  return text;
}

// A serial as the listing writes it: at least three digits.
std::string SerialText(double serial) {
  char text[64];
  std::snprintf(text, sizeof text, "%03.0f", serial);
  return text;
}

}  // namespace

void WriteCabrilloLog(const RunSettings& settings, ScoredLog& scored, const TextSink& sink) {
  std::string text;
  char line[512];
  std::snprintf(line, sizeof line,
                "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: %s\nCATEGORY-MODE: CW\n"
                "CLAIMED-SCORE: %lld\nCREATED-BY: %s\n",
                settings.own_call.c_str(), std::llround(scored.final_score), kCabrilloCreatedBy);
  text += line;
  const std::string own_position = PositionText(settings.own_latitude, settings.own_longitude);
  ForEachQso(scored.engine, scored.tables.database, [&](const QsoRecord& qso) {
    SplitTimeValue(qso.Time, scored.date_time);
    const DateFields& date = scored.date_time.date;
    const ClockFields& clock = scored.date_time.clock;
    std::snprintf(line, sizeof line,
                  "QSO: %5.0f CW %04d-%02d-%02d %02d%02d %-13s %-4s %-7s %-13s %-4s %s\n",
                  std::round(qso.Freq * 1000), date.year, date.month, date.day, clock.hours_int,
                  clock.minutes_int, settings.own_call.c_str(), SerialText(qso.my1).c_str(),
                  own_position.c_str(), qso.Call.c_str(), SerialText(qso.ur1).c_str(),
                  PositionText(qso.ur2, qso.ur3).c_str());
    text += line;
    if (text.size() >= kChunk) {
      sink(text);
      text.clear();
    }
  });
  text += "END-OF-LOG:\n";
  sink(text);
}

}  // namespace zelk

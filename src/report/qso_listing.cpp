#include "report/qso_listing.h"

#include <cstdio>
#include <string>

#include "platform/count_up.h"
#include "report/degree_text.h"
#include "tables/qso_table.h"

namespace zelk {

namespace {

constexpr char kHeader[] =
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark\n";
constexpr char kLine[] = "%02d-%02d-%02d  %02d:%02d CW   %4.1f %-15s %4s %4s %-12s %3.0f %-4s\n";
constexpr const char* kRemarkTexts[] = {"", "Double", "Coord!"};
constexpr int kListingYearBase = 2000;

// "%4.0f" from 1000 on, else at least three digits with leading zeros.
std::string SerialText(double serial) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, serial >= 1000 ? "%4.0f" : "%03.0f", serial);
  return buffer;
}

const char* RemarkText(double remark) {
  if (remark == kRemarkDuplicate) return kRemarkTexts[kRemarkDuplicate];
  if (remark == kRemarkBadCoordinates) return kRemarkTexts[kRemarkBadCoordinates];
  return kRemarkTexts[kRemarkValid];
}

}  // namespace

void WriteQsoListing(TextOutput& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes) {
  out.Printf("%s", kHeader);
  double previous_freq = 0;
  ForEachQso(engine, database, [&](const QsoRecord& qso) {
    if (qso.Nr == 1) previous_freq = qso.Freq;
    SplitTimeValue(qso.Time, date_time);
    int year = date_time.date.year - kListingYearBase;
    std::string position = LatitudeText(qso.ur2) + LongitudeText(qso.ur3);
    std::string remark_text = RemarkText(qso.remark);
    if (qso.Freq != previous_freq) {
      CountUp(band_changes);
      char number[16];
      std::snprintf(number, sizeof number, "%3d", band_changes);
      remark_text = number;
      previous_freq = qso.Freq;
    }
    out.Printf(kLine, date_time.date.day, date_time.date.month, year, date_time.clock.hours_int,
               date_time.clock.minutes_int, qso.Freq, qso.Call.c_str(), SerialText(qso.my1).c_str(),
               SerialText(qso.ur1).c_str(), position.c_str(), qso.point, remark_text.c_str());
  });
}

}  // namespace zelk

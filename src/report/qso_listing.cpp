#include "report/qso_listing.h"

#include <cstdio>
#include <string>

#include "platform/count_up.h"
#include "report/degree_text.h"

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
  if (remark == 1) return kRemarkTexts[1];
  if (remark == 2) return kRemarkTexts[2];
  return kRemarkTexts[0];
}

}  // namespace

void WriteQsoListing(OutputFile& out, Engine& engine, const WorkTable& database,
                     DateTimeState& date_time, int32_t& band_changes) {
  namespace f = database_field;
  const RecordHandle r = database.record;
  out.Printf("%s", kHeader);
  double previous_freq = 0;
  engine.PXTblToFirst(database.table);
  int status = engine.PXRecFetch(database.table, r);
  while (status == 0) {
    double nr = 0, time = 0, freq = 0, my1 = 0, ur1 = 0, ur2 = 0, ur3 = 0, point = 0, remark = 0;
    engine.PXFldGetNum(r, f::kNr, &nr);
    engine.PXFldGetNum(r, f::kTime, &time);
    engine.PXFldGetNum(r, f::kFreq, &freq);
    if (nr == 1) previous_freq = freq;
    char call[kTextBufferSize] = "";
    engine.PXFldGetText(r, f::kCall, kTextBufferSize, call);
    engine.PXFldGetNum(r, f::kMy1, &my1);
    engine.PXFldGetNum(r, f::kUr1, &ur1);
    engine.PXFldGetNum(r, f::kUr2, &ur2);
    engine.PXFldGetNum(r, f::kUr3, &ur3);
    engine.PXFldGetNum(r, f::kPoint, &point);
    engine.PXFldGetNum(r, f::kRemark, &remark);

    SplitTimeValue(time, date_time);
    int year = date_time.date.year - kListingYearBase;
    std::string position = LatitudeText(ur2) + LongitudeText(ur3);
    std::string remark_text = RemarkText(remark);
    if (freq != previous_freq) {
      CountUp(band_changes);
      char number[16];
      std::snprintf(number, sizeof number, "%3d", band_changes);
      remark_text = number;
      previous_freq = freq;
    }
    out.Printf(kLine, date_time.date.day, date_time.date.month, year, date_time.clock.hours_int,
               date_time.clock.minutes_int, freq, call, SerialText(my1).c_str(),
               SerialText(ur1).c_str(), position.c_str(), point, remark_text.c_str());
    status = engine.PXTblToNext(database.table) + engine.PXRecFetch(database.table, r);
  }
}

}  // namespace zelk

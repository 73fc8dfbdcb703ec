#include "cabrillo/cabrillo_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contest/bands.h"
#include "platform/count_up.h"
#include "platform/version.h"
#include "report/degree_text.h"
#include "report/listing_row_text.h"

namespace zelk {

namespace {

// Where each field of a QSO: line starts in the Cabrillo 3.0 template, counted from 0 at the
// Q of "QSO:", and how wide the template makes it.
struct Column {
  size_t start;
  size_t width;
  bool right;  // right-aligned in its width, as the template's frequency and RST
};

constexpr Column kFrequency{5, 5, true};
constexpr Column kMode{11, 2, false};
constexpr Column kDate{14, 10, false};
constexpr Column kTime{25, 4, false};
constexpr Column kSentCall{30, 13, false};
constexpr Column kSentSerial{44, 3, true};
constexpr Column kSentPosition{48, 6, false};
constexpr Column kReceivedCall{55, 13, false};
constexpr Column kReceivedSerial{69, 3, true};
constexpr Column kReceivedPosition{73, 6, false};

// Appends `text` at its column, or one blank after the line so far when that is longer.
void PutField(std::string& line, const Column& column, std::string_view text) {
  size_t start = column.start;
  if (column.right && text.size() < column.width) start += column.width - text.size();
  start = std::max(start, line.size() + 1);
  line.append(start - line.size(), ' ');
  line.append(text);
}

// The band's lower edge in kHz; a frequency outside every band (which the line check never
// stores) in kHz as it is.
std::string FrequencyText(double megahertz) {
  char text[64];
  for (const ContestBand& band : kContestBands) {
    if (megahertz > band.window_low && megahertz < band.window_high) {
      std::snprintf(text, sizeof text, "%d", band.low_kilohertz);
      return text;
    }
  }
  std::snprintf(text, sizeof text, "%.0f", megahertz * 1000);
  return text;
}

// Writes the lines of every tag of `header` that goes in `place`.
void WriteHeaderTags(const CabrilloHeader& header, HeaderPlace place, TextOutput& out) {
  for (const HeaderTag& row : HeaderTags()) {
    if (row.place != place) continue;
    for (const std::string& line : HeaderLines(header, row)) out.AppendLine(line);
  }
}

// Tells nobody.
class SilentReporter final : public CabrilloReporter {
 public:
  void QsoLeftOut(int32_t, const QsoRecord&, std::string_view) override {}
};

}  // namespace

bool IsCabrilloCallField(std::string_view call) {
  if (call.empty()) return false;
  for (char c : call) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 127) return false;
  }
  return true;
}

std::string CabrilloPosition(double latitude, double longitude) {
  return DegreeText(latitude, 'N', 'S') + DegreeText(longitude, 'E', 'W');
}

std::string CabrilloQsoLine(const ListingRow& row, const std::string& own_call,
                            const std::string& own_position) {
  char date_text[32];
  std::snprintf(date_text, sizeof date_text, "%04d-%02d-%02d", row.date.year, row.date.month,
                row.date.day);
  char time_text[32];
  std::snprintf(time_text, sizeof time_text, "%02d%02d", row.hours, row.minutes);

  std::string line = "QSO:";
  PutField(line, kFrequency, FrequencyText(row.freq));
  PutField(line, kMode, "CW");
  PutField(line, kDate, date_text);
  PutField(line, kTime, time_text);
  PutField(line, kSentCall, own_call);
  PutField(line, kSentSerial, ListingSerialText(row.sent_serial));
  PutField(line, kSentPosition, own_position);
  PutField(line, kReceivedCall, row.call);
  PutField(line, kReceivedSerial, ListingSerialText(row.received_serial));
  PutField(line, kReceivedPosition, CabrilloPosition(row.latitude, row.longitude));
  return line;
}

CabrilloWritten WriteCabrilloLog(const RunSettings& settings, const CabrilloHeader& header,
                                 ScoredLog& scored, const QsoLineNumbers& lines,
                                 CabrilloReporter& reporter, TextOutput& out) {
  out.Printf("START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: %s\nCATEGORY-MODE: CW\n",
             settings.own_call.c_str());
  WriteHeaderTags(header, HeaderPlace::kAfterMode, out);
  out.Printf("CLAIMED-SCORE: %.0f\n", std::round(scored.final_score) + 0.0);
  WriteHeaderTags(header, HeaderPlace::kAfterScore, out);
  out.Printf("CREATED-BY: %s %s\n", kCabrilloProgramName, kToolkitVersion);
  WriteHeaderTags(header, HeaderPlace::kAfterCreatedBy, out);

  CabrilloWritten written;
  const std::string own_position = CabrilloPosition(settings.own_latitude, settings.own_longitude);
  std::string line;
  // The band change numbers of the listing, which a Cabrillo log does not show.
  int32_t band_changes = 0;
  ListingRowMaker rows(band_changes);
  ForEachQso(scored.engine, scored.tables.database, [&](const QsoRecord& qso) {
    const ListingRow row = rows.Make(qso);
    if (row.date.year == 0) {
      CountUp(written.left_out);
      reporter.QsoLeftOut(lines.LineOf(qso), qso, kOutOfCalendarReason);
      return;
    }
    CountUp(written.qsos);
    line = CabrilloQsoLine(row, settings.own_call, own_position);
    line += '\n';
    out.Append(line);
  });
  rows.Finish(scored.date_time);
  written.ok = out.Append("END-OF-LOG:\n");
  return written;
}

bool WriteCabrilloLog(const RunSettings& settings, ScoredLog& scored, TextOutput& out) {
  SilentReporter reporter;
  return WriteCabrilloLog(settings, CabrilloHeader{}, scored, QsoLineNumbers{}, reporter, out).ok;
}

}  // namespace zelk

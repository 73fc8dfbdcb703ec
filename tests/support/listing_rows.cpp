#include "support/listing_rows.h"

#include <bit>
#include <cstdio>

#include "input/date_time.h"

namespace zelk::testing {

std::vector<QsoRecord> StoredQsos(Engine& engine, const WorkTable& database) {
  std::vector<QsoRecord> qsos;
  ForEachQso(engine, database, [&](const QsoRecord& qso) { qsos.push_back(qso); });
  return qsos;
}

std::vector<ListingRow> ReferenceRows(const std::vector<QsoRecord>& qsos, int32_t band_changes) {
  std::vector<ListingRow> rows;
  double previous_freq = 0;
  for (const QsoRecord& qso : qsos) {
    DateTimeState split;
    SplitTimeValue(qso.Time, split);
    ListingRow row;
    row.date = split.date;
    row.hours = split.clock.hours_int;
    row.minutes = split.clock.minutes_int;
    row.freq = qso.Freq;
    row.call = qso.Call.view();
    row.sent_serial = qso.my1;
    row.received_serial = qso.ur1;
    row.latitude = qso.ur2;
    row.longitude = qso.ur3;
    row.points = qso.point;
    row.remark = qso.remark;
    if (qso.Nr == 1) previous_freq = qso.Freq;
    if (qso.Freq != previous_freq) {
      if (band_changes < INT32_MAX) ++band_changes;
      row.band_changed = true;
      previous_freq = qso.Freq;
    }
    row.band_change = band_changes;
    rows.push_back(row);
  }
  return rows;
}

std::string DumpRow(const ListingRow& row) {
  std::string text;
  char part[128];
  std::snprintf(part, sizeof part, "%d-%d-%d %d:%d call=[", row.date.year, row.date.month,
                row.date.day, row.hours, row.minutes);
  text += part;
  text += row.call;
  text += "]";
  const struct {
    const char* name;
    double value;
  } numbers[] = {
      {"freq", row.freq},         {"sent", row.sent_serial},    {"received", row.received_serial},
      {"latitude", row.latitude}, {"longitude", row.longitude}, {"points", row.points},
      {"remark", row.remark}};
  for (const auto& number : numbers) {
    std::snprintf(part, sizeof part, " %s=%g/%llx", number.name, number.value,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(number.value)));
    text += part;
  }
  std::snprintf(part, sizeof part, " changed=%d number=%d", row.band_changed, row.band_change);
  return text + part;
}

}  // namespace zelk::testing

#include "support/qso_tables.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "input/date_time.h"
#include "support/test_tables.h"

namespace zelk::testing {

QsoTables::QsoTables() {
  EXPECT_TRUE(SetUpWorkTables(engine, tables).ok()) << "work tables not set up";
}

void QsoTables::Store(const std::vector<QsoRecord>& qsos) {
  for (const QsoRecord& qso : qsos) {
    EXPECT_EQ(StoreQso(engine, tables.database, qso), kPxSuccess) << DumpQso(qso);
  }
}

std::string DumpQso(const QsoRecord& qso) {
  DateTimeState when;
  SplitTimeValue(qso.Time, when);
  char text[256];
  std::snprintf(text, sizeof text,
                "Nr=%g Time=%04d-%02d-%02d %02d:%02d:%02d Freq=%g Call=%s my1=%g ur1=%g ur2=%g "
                "ur3=%g point=%g remark=%g",
                qso.Nr, when.date.year, when.date.month, when.date.day, when.clock.hours_int,
                when.clock.minutes_int, when.clock.seconds_int, qso.Freq, qso.Call.c_str(), qso.my1,
                qso.ur1, qso.ur2, qso.ur3, qso.point, qso.remark);
  return text;
}

std::vector<std::string> DumpQsos(Engine& engine, const WorkTable& database) {
  std::vector<std::string> lines;
  ForEachQso(engine, database, [&](const QsoRecord& qso) { lines.push_back(DumpQso(qso)); });
  return lines;
}

std::string DumpFields(Engine& engine, const WorkTable& table, const std::vector<int>& fields) {
  std::string out;
  // Through the plain operations: what a fetch of each record reads.
  ForEachFetched(engine, table.table, table.record, [&] {
    std::string record;
    for (int field : fields) {
      char text[kTextBufferSize] = "";
      if (engine.PXFldGetText(table.record, field, sizeof text, text) != kPxSuccess) {
        double value = 0;
        engine.PXFldGetNum(table.record, field, &value);
        std::snprintf(text, sizeof text, "%g", value);
      }
      record += (record.empty() ? "" : "/") + std::string(text);
    }
    out += (out.empty() ? "" : " ") + record;
  });
  return out;
}

}  // namespace zelk::testing

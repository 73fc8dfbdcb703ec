#pragma once

#include <string>
#include <vector>

#include "tables/engine.h"
#include "tables/qso_table.h"
#include "tables/work_tables.h"

namespace zelk::testing {

// A fresh engine with the three work tables set up, for tests that store QSOs and read back
// what the tables hold.
struct QsoTables {
  QsoTables();  // a failed set-up fails the test
  QsoTables(const QsoTables&) = delete;
  QsoTables& operator=(const QsoTables&) = delete;

  // Stores each QSO in `database`; a QSO that is not stored fails the test.
  void Store(const std::vector<QsoRecord>& qsos);

  Engine engine;
  WorkTables tables;
};

// One QSO on one line: "Nr=1 Time=2001-03-15 12:34:00 Freq=3.5 Call=N0CALL my1=1 ur1=17
// ur2=55 ur3=37 point=0 remark=0".
std::string DumpQso(const QsoRecord& qso);

// Every QSO of `database` in key order, one DumpQso line each.
std::vector<std::string> DumpQsos(Engine& engine, const WorkTable& database);

// The `fields` of every record of `table` in key order, texts as they are and numbers with
// "%g": "X1AA/10 X1AA/11".
std::string DumpFields(Engine& engine, const WorkTable& table, const std::vector<int>& fields);

}  // namespace zelk::testing

#pragma once

#include <string>
#include <utility>

#include "tables/call_text.h"
#include "tables/work_tables.h"

namespace zelk {

// The values of one QSO, one per field of the `database` table, in field order.
struct QsoRecord {
  double Nr = 0;    // running number of the stored QSO
  double Time = 0;  // time value, seconds
  double Freq = 0;  // MHz
  CallText Call;    // partner's call; the table keeps 20 characters
  double my1 = 0;   // sent serial number
  double ur1 = 0;   // received serial number
  double ur2 = 0;   // received latitude, north positive
  double ur3 = 0;   // received longitude, east positive
  double point = 0;
  double remark = 0;  // kRemarkValid, kRemarkDuplicate or kRemarkBadCoordinates
};

// The remark of a scored QSO.
inline constexpr int kRemarkValid = 0, kRemarkDuplicate = 1, kRemarkBadCoordinates = 2;

// Fills `database`'s record buffer with `qso` and stores it: kPxSuccess, or kPxKeyViolation
// (nothing stored) when a QSO with the same Nr, Time, Freq and Call exists.
PXResult StoreQso(Engine& engine, const WorkTable& database, const QsoRecord& qso);
// The same through `fields`, an access to `database`'s record buffer, for a caller that stores
// many QSOs.
PXResult StoreQso(Engine& engine, const WorkTable& database, Engine::FieldAccess& fields,
                  const QsoRecord& qso);

// Reads every field of `database`'s record buffer into `qso`.
void LoadQso(Engine& engine, const WorkTable& database, QsoRecord& qso);

// Reads every number field of `database`'s record buffer, through an access to it (or of a
// `database` record through a view of it), into `qso`; its call stays as it was.
template <typename Fields>
void LoadQsoNumbers(const Fields& fields, QsoRecord& qso) {
  namespace f = database_field;
  // The numbers before the call and those after it, each a run of fields.
  double key[3], values[6];
  fields.GetNums(f::kNr, key);
  fields.GetNums(f::kMy1, values);
  qso.Nr = key[0];
  qso.Time = key[1];
  qso.Freq = key[2];
  qso.my1 = values[0];
  qso.ur1 = values[1];
  qso.ur2 = values[2];
  qso.ur3 = values[3];
  qso.point = values[4];
  qso.remark = values[5];
}

// Reads the key's numbers (Nr, Time, Freq), the position (ur2, ur3) and the score (point,
// remark) of `database`'s record buffer, through an access to it (or of a `database` record
// through a view of it), into `qso`; its serials and call stay as they were.
template <typename Fields>
void LoadQsoKeyPositionAndScore(const Fields& fields, QsoRecord& qso) {
  namespace f = database_field;
  static_assert(f::kUr3 == f::kUr2 + 1 && f::kPoint == f::kUr3 + 1 && f::kRemark == f::kPoint + 1);
  double key[3], rest[4];
  fields.GetNums(f::kNr, key);
  fields.GetNums(f::kUr2, rest);
  qso.Nr = key[0];
  qso.Time = key[1];
  qso.Freq = key[2];
  qso.ur2 = rest[0];
  qso.ur3 = rest[1];
  qso.point = rest[2];
  qso.remark = rest[3];
}

// Reads every field through an access to `database`'s record buffer into `qso`.
inline void LoadQso(const Engine::FieldAccess& fields, QsoRecord& qso) {
  // The numbers first: storing the call may write any byte, so the access's places would be
  // read again for every number after it.
  LoadQsoNumbers(fields, qso);
  qso.Call.assign(fields.GetText(database_field::kCall));
}

// Rewrites the current record of `database` with the point and remark of `qso`; the other
// fields stay as the record buffer holds them. REQUIRES: the buffer holds the current record.
PXResult RewriteScore(Engine& engine, const WorkTable& database, const QsoRecord& qso);
// The same, setting the fields through `fields`, an access to `database`'s record buffer.
inline PXResult RewriteScore(Engine& engine, const WorkTable& database, Engine::FieldAccess& fields,
                             const QsoRecord& qso) {
  static_assert(database_field::kRemark == database_field::kPoint + 1);
  const double score[] = {qso.point, qso.remark};
  fields.SetNums(database_field::kPoint, score);
  return engine.PXRecRewrite(database.table, database.record);
}

// Rewrites the record that `walk`, a walk of `database`, is on with the point and remark of
// `qso`.
inline void RewriteScore(Engine::RewriteWalk& walk, const QsoRecord& qso) {
  static_assert(database_field::kRemark == database_field::kPoint + 1);
  const double score[] = {qso.point, qso.remark};
  walk.SetNums(database_field::kPoint, score);
}

// Calls `visit()` once per record of `table`, in key order, with the record fetched into the
// table's buffer. The walk goes on from the current record, so `visit` may rewrite it.
template <typename Visit>
void WalkTable(Engine& engine, const WorkTable& table, Visit&& visit) {
  Engine::Walk walk;
  if (engine.PXWalkAccess(table.table, table.record, &walk) != kPxSuccess) return;
  for (bool more = walk.First(); more; more = walk.Next()) visit();
}

// Calls `visit(walk)` once per record of `table`, in key order, `walk` reading the current
// record's fields where they are stored (see Engine::ReadWalk). `visit` may not change the table.
template <typename Visit>
void ReadTable(Engine& engine, const WorkTable& table, Visit&& visit) {
  Engine::ReadWalk walk;
  if (engine.PXReadWalkAccess(table.table, &walk) != kPxSuccess) return;
  for (bool more = walk.First(); more; more = walk.Next()) visit(std::as_const(walk));
}

// Calls `visit(walk)` once per record of `table`, in key order, `walk` reading the current
// record's fields where they are stored and changing its numbers after the key there (see
// Engine::RewriteWalk). `visit` may change the table only through `walk`.
template <typename Visit>
void RewriteTable(Engine& engine, const WorkTable& table, Visit&& visit) {
  Engine::RewriteWalk walk;
  if (engine.PXRewriteWalkAccess(table.table, &walk) != kPxSuccess) return;
  for (bool more = walk.First(); more; more = walk.Next()) visit(walk);
}

// Calls `visit(qso)` once per stored QSO, in key order (Nr first).
template <typename Visit>
void ForEachQso(Engine& engine, const WorkTable& database, Visit&& visit) {
  QsoRecord qso;
  Engine::FieldAccess fields;
  if (engine.PXBufAccess(database.record, &fields) != kPxSuccess) return;
  WalkTable(engine, database, [&] {
    LoadQso(fields, qso);
    visit(qso);
  });
}

}  // namespace zelk

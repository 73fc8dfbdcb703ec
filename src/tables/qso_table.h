#pragma once

#include <string>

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
PXResult StoreQso(Engine& engine, const WorkTable& database, FieldAccess& fields,
                  const QsoRecord& qso);

// Reads every number field of `database`'s record buffer, through an access to it (or of a
// `database` record through a cursor on it), into `qso`; its call stays as it was.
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
// through a cursor on it), into `qso`; its serials and call stay as they were.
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

// Reads every field of the `database` record that `cursor` is on into `qso`.
inline void LoadQso(const TableCursor& cursor, QsoRecord& qso) {
  // The numbers first: storing the call may write any byte, so the cursor's record and layout
  // would be read again for every number after it.
  LoadQsoNumbers(cursor, qso);
  qso.Call.assign(cursor.GetText(database_field::kCall));
}

// Rewrites the record of `database` that `cursor` is on with the point and remark of `qso`.
inline void RewriteScore(TableCursor& cursor, const QsoRecord& qso) {
  static_assert(database_field::kRemark == database_field::kPoint + 1);
  const double score[] = {qso.point, qso.remark};
  cursor.SetNums(database_field::kPoint, score);
}

// Calls `visit(cursor)` once per record of `table`, in key order, `cursor` on that record (see
// TableCursor): it reads the record's fields and may change its numbers after the key. `visit`
// may change the table only through `cursor`.
template <typename Visit>
void ForEachRecord(Engine& engine, const WorkTable& table, Visit&& visit) {
  TableCursor cursor;
  if (engine.PXCursorAccess(table.table, &cursor) != kPxSuccess) return;
  for (bool more = cursor.First(); more; more = cursor.Next()) visit(cursor);
}

// Calls `visit(qso)` once per stored QSO, in key order (Nr first).
template <typename Visit>
void ForEachQso(Engine& engine, const WorkTable& database, Visit&& visit) {
  QsoRecord qso;
  ForEachRecord(engine, database, [&](const TableCursor& cursor) {
    LoadQso(cursor, qso);
    visit(qso);
  });
}

}  // namespace zelk

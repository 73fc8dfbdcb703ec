#include "tables/qso_table.h"

namespace zelk {

PXResult StoreQso(Engine& engine, const WorkTable& database, const QsoRecord& qso) {
  FieldAccess fields;
  if (PXResult result = engine.PXBufAccess(database.record, &fields); result != kPxSuccess) {
    return result;
  }
  return StoreQso(engine, database, fields, qso);
}

PXResult StoreQso(Engine& engine, const WorkTable& database, FieldAccess& r, const QsoRecord& qso) {
  namespace f = database_field;
  // The numbers before the call and those after it, each a run of fields in order.
  const double key[] = {qso.Nr, qso.Time, qso.Freq};
  const double values[] = {qso.my1, qso.ur1, qso.ur2, qso.ur3, qso.point, qso.remark};
  static_assert(f::kFreq == f::kNr + 2 && f::kCall == f::kFreq + 1 && f::kMy1 == f::kCall + 1 &&
                f::kRemark == f::kMy1 + 5);
  r.SetNums(f::kNr, key);
  r.SetText(f::kCall, qso.Call);
  r.SetNums(f::kMy1, values);
  return engine.PXRecStore(database.table, database.record);
}

}  // namespace zelk

#include "tables/qso_table.h"

namespace zelk {

PXResult StoreQso(Engine& engine, const WorkTable& database, const QsoRecord& qso) {
  namespace f = database_field;
  Engine::FieldAccess r;
  if (PXResult result = engine.PXBufAccess(database.record, &r); result != kPxSuccess) {
    return result;
  }
  r.SetNum(f::kNr, qso.Nr);
  r.SetNum(f::kTime, qso.Time);
  r.SetNum(f::kFreq, qso.Freq);
  r.SetText(f::kCall, qso.Call);
  r.SetNum(f::kMy1, qso.my1);
  r.SetNum(f::kUr1, qso.ur1);
  r.SetNum(f::kUr2, qso.ur2);
  r.SetNum(f::kUr3, qso.ur3);
  r.SetNum(f::kPoint, qso.point);
  r.SetNum(f::kRemark, qso.remark);
  return engine.PXRecStore(database.table, database.record);
}

PXResult RewriteScore(Engine& engine, const WorkTable& database, const QsoRecord& qso) {
  Engine::FieldAccess r;
  if (PXResult result = engine.PXBufAccess(database.record, &r); result != kPxSuccess) {
    return result;
  }
  return RewriteScore(engine, database, r, qso);
}

void LoadQso(Engine& engine, const WorkTable& database, QsoRecord& qso) {
  Engine::FieldAccess fields;
  if (engine.PXBufAccess(database.record, &fields) == kPxSuccess) LoadQso(fields, qso);
}

}  // namespace zelk

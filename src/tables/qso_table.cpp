#include "tables/qso_table.h"

namespace zelk {

namespace {

void FillBuffer(Engine& engine, RecordHandle r, const QsoRecord& qso) {
  namespace f = database_field;
  engine.PXFldSetNum(r, f::kNr, qso.Nr);
  engine.PXFldSetNum(r, f::kTime, qso.Time);
  engine.PXFldSetNum(r, f::kFreq, qso.Freq);
  engine.PXFldSetText(r, f::kCall, qso.Call.c_str());
  engine.PXFldSetNum(r, f::kMy1, qso.my1);
  engine.PXFldSetNum(r, f::kUr1, qso.ur1);
  engine.PXFldSetNum(r, f::kUr2, qso.ur2);
  engine.PXFldSetNum(r, f::kUr3, qso.ur3);
  engine.PXFldSetNum(r, f::kPoint, qso.point);
  engine.PXFldSetNum(r, f::kRemark, qso.remark);
}

}  // namespace

PXResult StoreQso(Engine& engine, const WorkTable& database, const QsoRecord& qso) {
  FillBuffer(engine, database.record, qso);
  return engine.PXRecStore(database.table, database.record);
}

PXResult RewriteScore(Engine& engine, const WorkTable& database, const QsoRecord& qso) {
  engine.PXFldSetNum(database.record, database_field::kPoint, qso.point);
  engine.PXFldSetNum(database.record, database_field::kRemark, qso.remark);
  return engine.PXRecRewrite(database.table, database.record);
}

void LoadQso(Engine& engine, const WorkTable& database, QsoRecord& qso) {
  namespace f = database_field;
  const RecordHandle r = database.record;
  engine.PXFldGetNum(r, f::kNr, &qso.Nr);
  engine.PXFldGetNum(r, f::kTime, &qso.Time);
  engine.PXFldGetNum(r, f::kFreq, &qso.Freq);
  char call[kTextBufferSize];
  call[0] = '\0';
  engine.PXFldGetText(r, f::kCall, kTextBufferSize, call);
  qso.Call = call;
  engine.PXFldGetNum(r, f::kMy1, &qso.my1);
  engine.PXFldGetNum(r, f::kUr1, &qso.ur1);
  engine.PXFldGetNum(r, f::kUr2, &qso.ur2);
  engine.PXFldGetNum(r, f::kUr3, &qso.ur3);
  engine.PXFldGetNum(r, f::kPoint, &qso.point);
  engine.PXFldGetNum(r, f::kRemark, &qso.remark);
}

}  // namespace zelk

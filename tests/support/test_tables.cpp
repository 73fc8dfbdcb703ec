#include "support/test_tables.h"

#include <cstdint>
#include <cstdio>

namespace zelk::testing {

TestTable SetUpTestTable(Engine& engine, const char* name, const std::vector<const char*>& types,
                         int key_fields) {
  std::vector<std::string> names;
  std::vector<const char*> name_texts;
  std::vector<int16_t> key;
  for (size_t i = 0; i < types.size(); ++i) names.push_back("f" + std::to_string(i + 1));
  for (const std::string& field : names) name_texts.push_back(field.c_str());
  for (int field = 1; field <= key_fields; ++field) key.push_back(static_cast<int16_t>(field));
  const int count = static_cast<int>(types.size());
  TestTable table;
  EXPECT_EQ(engine.PXInit(), kPxSuccess) << name;
  EXPECT_EQ(engine.PXTblCreate(name, count, name_texts.data(), types.data()), kPxSuccess) << name;
  EXPECT_EQ(engine.PXKeyDefine(name, key_fields, key.data(), 0), kPxSuccess) << name;
  EXPECT_EQ(engine.PXTblAttach(name, &table.table, 0, 0), kPxSuccess) << name;
  EXPECT_EQ(engine.PXBufAttach(table.table, &table.record), kPxSuccess) << name;
  return table;
}

std::string FieldsText(Engine& engine, RecordHandle record, const char* format) {
  double first = 0, third = 0, fourth = 0;
  char text[25] = "";
  engine.PXFldGetNum(record, 1, &first);
  engine.PXFldGetText(record, 2, sizeof text, text);
  engine.PXFldGetNum(record, 3, &third);
  engine.PXFldGetNum(record, 4, &fourth);
  char out[200];
  std::snprintf(out, sizeof out, format, first, text, third, fourth);
  return out;
}

std::vector<std::string> FetchEveryRecord(Engine& engine, TableHandle table, RecordHandle record,
                                          const char* format) {
  std::vector<std::string> out;
  ForEachFetched(engine, table, record, [&] { out.push_back(FieldsText(engine, record, format)); });
  return out;
}

}  // namespace zelk::testing

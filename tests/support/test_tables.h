#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/engine.h"

namespace zelk::testing {

// One table of a test's engine: its handle and that of a record buffer of it.
struct TestTable {
  TableHandle table = 0;
  RecordHandle record = 0;
};

// Initialises `engine` (again, if it is), then creates the table `name` with one field of each
// of `types` ("N", "A5", ...), keys it on its first `key_fields` fields, and attaches it and a
// record buffer of it. A step that fails fails the test, naming the step.
TestTable SetUpTestTable(Engine& engine, const char* name, const std::vector<const char*>& types,
                         int key_fields);

// The record buffer `record` of a number, a text and two numbers, written with `format`, which
// takes them in that order ("%g %s %g %g").
std::string FieldsText(Engine& engine, RecordHandle record, const char* format);

// Fetches every record of `table` into `record` in key order through the plain operations
// (PXTblToFirst, PXRecFetch, PXTblToNext), calling `visit()` after each fetch.
template <typename Visit>
void ForEachFetched(Engine& engine, TableHandle table, RecordHandle record, Visit&& visit) {
  if (engine.PXTblToFirst(table) != kPxSuccess) return;
  do {
    if (engine.PXRecFetch(table, record) != kPxSuccess) return;
    visit();
  } while (engine.PXTblToNext(table) == kPxSuccess);
}

// What a fetch of every record of `table`, whose fields are a number, a text and two numbers,
// into `record` reads, in key order: one FieldsText(`format`) each.
std::vector<std::string> FetchEveryRecord(Engine& engine, TableHandle table, RecordHandle record,
                                          const char* format);

// A test of one attached table of a fresh engine: a number, a text of 5 characters and a number
// form the key, a fourth field holds a value.
class OneTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const TestTable t = SetUpTestTable(engine_, "t", {"N", "A5", "N", "N"}, 3);
    table_ = t.table;
    record_ = t.record;
  }

  void Fill(double num, const char* name, double sub, double value) {
    engine_.PXFldSetNum(record_, 1, num);
    engine_.PXFldSetText(record_, 2, name);
    engine_.PXFldSetNum(record_, 3, sub);
    engine_.PXFldSetNum(record_, 4, value);
  }

  PXResult Store(double num, const char* name, double sub, double value = 0) {
    Fill(num, name, sub, value);
    return engine_.PXRecStore(table_, record_);
  }

  // The record buffer as "num name sub value".
  std::string Buffer() { return FieldsText(engine_, record_, "%g %s %g %g"); }

  // Every record in key order, as a fetch reads it: one Buffer() each, separated by "|".
  std::string Records() {
    std::string out;
    for (const std::string& record : FetchEveryRecord(engine_, table_, record_, "%g %s %g %g")) {
      out += (out.empty() ? "" : "|") + record;
    }
    return out;
  }

  Engine engine_;
  TableHandle table_ = 0;
  RecordHandle record_ = 0;
};

}  // namespace zelk::testing

// zelk-judge --db: the database read back with SQLite's C API and compared with the reports of
// the same run, and the files it must not touch.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_folder.h"
#include "support/limited_run.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

using testing::FolderSnapshot;
using testing::RunProgramSplit;
using testing::SplitRun;
using testing::TempFolder;

constexpr char kSampleRun[] = "--period=2026-03-14T12:00,2026-03-15T11:59 --rulings=" ZELK_EXAMPLES
                              "/season/rulings.txt " ZELK_EXAMPLES "/season/logs";

// One cell of a table read back: its column's declared type, its storage class, its value.
struct Cell {
  std::string declared;
  int type = SQLITE_NULL;
  std::string text;  // the value as SQLite gives it as text
  sqlite3_int64 integer = 0;
  double real = 0;
};
using Row = std::map<std::string, Cell>;

// Every row of `sql`, by column name.
std::vector<Row> ReadRows(sqlite3* db, const std::string& sql) {
  std::vector<Row> rows;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sql << ": " << sqlite3_errmsg(db);
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      Cell cell;
      const char* declared = sqlite3_column_decltype(statement, i);
      cell.declared = declared == nullptr ? "" : declared;
      cell.type = sqlite3_column_type(statement, i);
      cell.integer = sqlite3_column_int64(statement, i);
      cell.real = sqlite3_column_double(statement, i);
      const unsigned char* text = sqlite3_column_text(statement, i);
      cell.text = text == nullptr ? "" : reinterpret_cast<const char*>(text);
      row[sqlite3_column_name(statement, i)] = cell;
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  return rows;
}

// Why `cell` is not the report's `written` value (nullopt: the report has none, as an empty
// CSV field or a JSON null), or "" when it is: text as written, an integer in its digits, a
// real number rounded to the decimals the report gives it; and a storage class that fits the
// declared type.
std::string Mismatch(const Cell& cell, const std::optional<std::string>& written) {
  const std::map<std::string, int> kTypes = {
      {"INTEGER", SQLITE_INTEGER}, {"REAL", SQLITE_FLOAT}, {"TEXT", SQLITE_TEXT}};
  const auto expected_type = kTypes.find(cell.declared);
  if (expected_type == kTypes.end()) return "declared type " + cell.declared;
  if (!written) return cell.type == SQLITE_NULL ? "" : "not NULL but " + cell.text;
  if (cell.type != expected_type->second) return "stored as type " + std::to_string(cell.type);
  std::string value = cell.text;
  if (cell.type == SQLITE_INTEGER) value = std::to_string(cell.integer);
  if (cell.type == SQLITE_FLOAT) {
    const size_t point = written->find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(written->size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, cell.real);
    value = text;
  }
  return value == *written ? "" : value + " where the report has " + *written;
}

// The fields of one CSV row (quoted fields with doubled quotes; no line end inside).
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares the rows of `table` with the CSV file `csv`: one row for each, found by the column
// `key`, every column of the CSV file a column of the table with the same value.
void ExpectTableIsCsv(sqlite3* db, const std::string& table, const std::string& key,
                      const std::string& csv) {
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> header = CsvFields(lines[0]);
  std::map<std::string, Row> rows;
  for (const Row& row : ReadRows(db, "SELECT * FROM " + table)) rows[row.at(key).text] = row;
  EXPECT_EQ(rows.size(), lines.size() - 1) << table;
  for (size_t line = 1; line < lines.size(); ++line) {
    const std::vector<std::string> fields = CsvFields(lines[line]);
    ASSERT_EQ(fields.size(), header.size()) << lines[line];
    const std::string& name = fields[std::find(header.begin(), header.end(), key) - header.begin()];
    ASSERT_EQ(rows.count(name), 1u) << table << " has no row " << name;
    const Row& row = rows.at(name);
    EXPECT_EQ(row.size(), header.size()) << table;
    for (size_t i = 0; i < header.size(); ++i) {
      ASSERT_EQ(row.count(header[i]), 1u) << table << " has no column " << header[i];
      const std::optional<std::string> written =
          fields[i].empty() ? std::nullopt : std::optional<std::string>(fields[i]);
      EXPECT_EQ(Mismatch(row.at(header[i]), written), "")
          << table << " " << name << " " << header[i];
    }
  }
}

// Compares the table qsos with verdicts.jsonl: row `id` is line `id` of the file, and every
// field of the line is the column of its name.
void ExpectQsosAreVerdicts(sqlite3* db, const std::string& verdicts) {
  const std::vector<std::string> lines = Lines(verdicts);
  const std::vector<Row> rows = ReadRows(db, "SELECT * FROM qsos ORDER BY id");
  ASSERT_EQ(rows.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::ordered_json verdict = nlohmann::ordered_json::parse(lines[i]);
    const Row& row = rows[i];
    EXPECT_EQ(row.at("id").integer, static_cast<sqlite3_int64>(i + 1));
    EXPECT_EQ(row.size(), verdict.size() + 1) << "line " << i + 1;
    for (const auto& [name, value] : verdict.items()) {
      ASSERT_EQ(row.count(name), 1u) << "qsos has no column " << name;
      std::optional<std::string> written;
      if (value.is_string()) written = value.get<std::string>();
      if (value.is_number()) written = value.dump();
      EXPECT_EQ(Mismatch(row.at(name), written), "") << "line " << i + 1 << " " << name;
    }
  }
}

// The rows of `sql` as text, one line each, fields between "|", NULL as "NULL".
std::string Dump(sqlite3* db, const std::string& sql) {
  std::string dump;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      dump += i == 0 ? "" : "|";
      dump += text == nullptr ? "NULL" : reinterpret_cast<const char*>(text);
    }
    dump += "\n";
  }
  sqlite3_finalize(statement);
  return dump;
}

// Every table of the database `path`, in the order of its rows as stored.
std::string DumpAll(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  std::string dump;
  for (const char* table : {"logs", "qsos", "rulings", "results"}) {
    dump += std::string(table) + ":\n" + Dump(db, std::string("SELECT * FROM ") + table);
  }
  sqlite3_close(db);
  return dump;
}

TEST(SeasonDatabaseTest, TheSampleSeasonIsTheReports) {
  TempFolder folder;
  const SplitRun run = RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(),
                                       std::string(kSampleRun) + " -o out --db season.db");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("the reports are in out, the database in season.db\n"), std::string::npos)
      << run.out;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(folder.File("season.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  ExpectTableIsCsv(db, "results", "call", folder.Read("out/results.csv"));
  ExpectTableIsCsv(db, "logs", "file", folder.Read("out/logs.csv"));
  ExpectQsosAreVerdicts(db, folder.Read("out/verdicts.jsonl"));
  EXPECT_EQ(Dump(db, "SELECT * FROM rulings ORDER BY line"),
            "5|checklog|HA9ITH|NULL\n"
            "7|offset|G7EOP|16\n"
            "9|position|OK4DG|49N16E\n"
            "11|accept|DL6HC|2026-03-15 09:09 ZELK\n"
            "13|reject|W9HH|2026-03-14 21:16 VE1FT/P a second signal on 80 m\n");
  // The queries of a station's QSOs and of the busted calls use their indexes.
  EXPECT_NE(Dump(db,
                 "EXPLAIN QUERY PLAN SELECT line FROM qsos WHERE log = 'W9HH' AND class = "
                 "'nil'")
                .find("USING INDEX qsos_by_log"),
            std::string::npos);
  EXPECT_NE(Dump(db,
                 "EXPLAIN QUERY PLAN SELECT right_call, count(*) FROM qsos WHERE class = "
                 "'busted-call' GROUP BY right_call")
                .find("busted_calls"),
            std::string::npos);
  EXPECT_EQ(Dump(db, "PRAGMA integrity_check"), "ok\n");
  sqlite3_close(db);
  EXPECT_EQ(testing::FileNames(folder.path()), (std::set<std::string>{"out", "season.db"}));

  // On one thread the QSOs are written in one part, on many in several: the same rows.
  const SplitRun one = RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(),
                                       std::string(kSampleRun) + " --jobs=1 -o out1 --db one.db");
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(DumpAll(folder.File("one.db")), DumpAll(folder.File("season.db")));
}

// A folder with two logs that work each other.
void WriteTwoLogs(const TempFolder& folder) {
  const std::string head = "START-OF-LOG: 3.0\nCONTEST: ZELK\nCALLSIGN: ";
  folder.Write("a.cbr", head +
                            "A1A\nQSO: 3500 CW 2026-03-14 1200 A1A 001 48N16E B1B 001 50N14E\n"
                            "END-OF-LOG:\n");
  folder.Write("b.cbr", head +
                            "B1B\nQSO: 3500 CW 2026-03-14 1201 B1B 001 50N14E A1A 001 48N16E\n"
                            "END-OF-LOG:\n");
}

// A database that must not be written leaves every file as it was and adds none, hidden or
// named: the reports' folder is not left either.
TEST(SeasonDatabaseTest, WhatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    const char* existing;  // a file made before the run, or ""
    const char* before;    // shell commands before the run
    const char* database;
    const char* message;
  };
  const Case kCases[] = {
      {"an existing file", "season.db", "", "season.db",
       "zelk-judge: season.db exists already; nothing was written\n"},
      {"an existing file as MS-DOS finds it", "SEASON.DB", "", "season.db",
       "zelk-judge: season.db exists already; nothing was written\n"},
      {"a missing folder", "", "", "missing/season.db",
       "zelk-judge: missing/season.db cannot be created; nothing was written\n"},
      // 64 blocks of 512 bytes: the reports fit, the ten pages of 4 KiB of the database do not.
      {"a full disk", "", "ulimit -f 64 && ", "season.db",
       "zelk-judge: season.db cannot be written; nothing was written\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteTwoLogs(folder);
    if (*c.existing != '\0') folder.Write(c.existing, "the committee's own file\n");
    const std::string before = FolderSnapshot(folder.path());
    const SplitRun run =
        RunProgramSplit(ZELK_JUDGE_BINARY, folder.path(),
                        std::string("a.cbr b.cbr -o out --db ") + c.database, c.before);
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderSnapshot(folder.path()), before);
  }
}

}  // namespace
}  // namespace zelk

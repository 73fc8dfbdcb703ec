#include "judge/season_database.h"

#ifdef ZELK_HAVE_SQLITE3
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <string_view>

#include "judge/parallel_work.h"
#include "judge/position_text.h"
#include "judge/qso_class.h"
#include "judge/report_format.h"
#include "judge/report_logs.h"
#include "judge/report_results.h"
#include "judge/utc_minute.h"
#endif

namespace zelk {

#ifdef ZELK_HAVE_SQLITE3

namespace {

// While the new file is built: no journal and no waiting for the disk (a failure discards the
// whole file), sorting for the indexes in memory, room in memory for the pages.
constexpr char kBuildSettings[] =
    "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
    "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -65536;";

// The judged QSOs, in the file and in each part (see QsoPart): id is the QSO's place in
// verdicts.jsonl, from 1.
constexpr char kQsosTable[] =
    "CREATE TABLE qsos (id INTEGER PRIMARY KEY, log TEXT NOT NULL, file TEXT NOT NULL, "
    "line INTEGER NOT NULL, date TEXT NOT NULL, time TEXT NOT NULL, band INTEGER NOT NULL, "
    "call TEXT NOT NULL, class TEXT NOT NULL, credit REAL NOT NULL, penalty REAL NOT NULL, "
    "partner_file TEXT, partner_line INTEGER, right_call TEXT, right_serial INTEGER, "
    "right_position TEXT, corrected_time TEXT NOT NULL, ruling TEXT, ruling_reason TEXT);";

// The tables of the file but qsos and results (whose columns are those of results.csv, see
// WriteResultsTable).
constexpr char kSchema[] =
    "CREATE TABLE logs (file TEXT PRIMARY KEY, format TEXT, call TEXT, qsos INTEGER, "
    "notes INTEGER, status TEXT NOT NULL, reason TEXT);"
    "CREATE TABLE rulings (line INTEGER PRIMARY KEY, kind TEXT NOT NULL, call TEXT NOT NULL, "
    "rest TEXT);";

// Made once the rows are in, which is faster than keeping them up on every row; the QSOs must
// also be copied into a table without indexes to be copied whole.
constexpr char kIndexes[] =
    "CREATE INDEX qsos_by_log ON qsos (log, line);"
    "CREATE INDEX busted_calls ON qsos (right_call) WHERE class = 'busted-call';"
    "CREATE INDEX results_by_rank ON results (rank);";

constexpr char kInsertLog[] = "INSERT INTO logs VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr char kInsertQso[] =
    "INSERT INTO qsos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kInsertRuling[] = "INSERT INTO rulings VALUES (?, ?, ?, ?)";

// The QSOs are written in parts, on threads, each part into a database of its own in memory
// (SQLite's memdb, shared by name within the process), and then copied into the file by one
// INSERT ... SELECT each, which SQLite does row by row as the rows are, without taking them
// apart. A part is attached to the file's connection, which takes at most 10.
constexpr size_t kMostParts = 8;
constexpr size_t kFewestQsosOfAPart = 64;

// An open connection, closed by the destructor.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Close(); }

  bool Open(const std::string& name, int flags) {
    Close();
    const bool opened =
        sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (!opened) NoteFailure();
    return opened;
  }
  sqlite3* get() const { return db_; }
  // Runs `sql`, one statement or more.
  bool Execute(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    NoteFailure();
    return false;
  }
  // Notes whether the last failure was memory running out.
  void NoteFailure() {
    if (db_ == nullptr || sqlite3_errcode(db_) == SQLITE_NOMEM) out_of_memory_ = true;
  }
  bool out_of_memory() const { return out_of_memory_; }
  // False when the close had to write and could not.
  bool Close() {
    const bool closed = sqlite3_close(db_) == SQLITE_OK;
    db_ = nullptr;
    return closed;
  }

 private:
  sqlite3* db_ = nullptr;
  bool out_of_memory_ = false;
};

// SQLite counts the memory it takes under one lock for the whole process unless told not to,
// which would make the threads that write the parts wait for each other most of the time. The
// setting must precede SQLite's first use; when SQLite is in use already, it stays as it was.
void PrepareSqlite() {
  static const bool prepared = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)prepared;
}

// One prepared statement whose values are bound in the order of its parameters, then run
// once per row. A failure is sticky: Run() reports it.
class Statement {
 public:
  Statement(Connection& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &statement_,
                           nullptr) != SQLITE_OK) {
      Failed();
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  // `text` is not copied: it must stay as it is until Run().
  Statement& Text(std::string_view text) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
      ++bound_;
      return Bound(SQLITE_TOOBIG);
    }
    return Bound(sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()),
                                   SQLITE_STATIC));
  }
  Statement& TextOrNull(std::string_view text) { return text.empty() ? Null() : Text(text); }
  Statement& Integer(int64_t value) {
    return Bound(sqlite3_bind_int64(statement_, ++bound_, value));
  }
  Statement& Real(double value) { return Bound(sqlite3_bind_double(statement_, ++bound_, value)); }
  Statement& Null() { return Bound(sqlite3_bind_null(statement_, ++bound_)); }

  // Inserts the row of the values bound; false when this or an earlier step failed.
  bool Run() {
    if (!failed_ && sqlite3_step(statement_) != SQLITE_DONE) Failed();
    if (!failed_ && sqlite3_reset(statement_) != SQLITE_OK) Failed();
    bound_ = 0;
    return !failed_;
  }

 private:
  Statement& Bound(int result) {
    if (result != SQLITE_OK && !failed_) Failed();
    return *this;
  }
  void Failed() {
    failed_ = true;
    db_.NoteFailure();
  }

  Connection& db_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
  bool failed_ = false;
};

// A column of results that is no class count: its name in results.csv, its type, its value.
struct ResultsColumn {
  std::string_view name;
  std::string_view type;
  void (*bind)(Statement&, const LogVerdict&);
};

int32_t Count(const LogVerdict& log, QsoClass value) {
  return log.class_counts[static_cast<size_t>(value)];
}

constexpr ResultsColumn kResultsColumns[] = {
    {"rank", "INTEGER",
     [](Statement& row, const LogVerdict& log) {
       if (log.status == LogStatus::kRanked && log.rank > 0) {
         row.Integer(log.rank);
       } else {
         row.Null();
       }
     }},
    {"call", "TEXT PRIMARY KEY",
     [](Statement& row, const LogVerdict& log) { row.Text(log.submission.call); }},
    {"category", "TEXT",
     [](Statement& row, const LogVerdict& log) { row.TextOrNull(log.submission.category); }},
    {"claimed", "REAL",
     [](Statement& row, const LogVerdict& log) { row.Real(log.submission.claimed_score); }},
    {"checked", "REAL", [](Statement& row, const LogVerdict& log) { row.Real(log.checked_score); }},
    {"qsos", "INTEGER",
     [](Statement& row, const LogVerdict& log) {
       row.Integer(static_cast<int64_t>(log.submission.qsos.size()));
     }},
    {"credited", "INTEGER",
     [](Statement& row, const LogVerdict& log) { row.Integer(log.credited); }},
    {"penalty", "REAL", [](Statement& row, const LogVerdict& log) { row.Real(log.penalty); }},
    {"error_rate", "REAL",
     [](Statement& row, const LogVerdict& log) {
       const int64_t errors = int64_t{Count(log, QsoClass::kNil)} +
                              Count(log, QsoClass::kBustedCall) +
                              Count(log, QsoClass::kBustedExchange);
       const size_t qsos = log.submission.qsos.size();
       row.Real(qsos == 0 ? 0.0 : static_cast<double>(errors) / static_cast<double>(qsos));
     }},
    {"clock_offset", "INTEGER",
     [](Statement& row, const LogVerdict& log) { row.Integer(log.clock_offset); }},
    {"band_changes", "INTEGER",
     [](Statement& row, const LogVerdict& log) { row.Integer(log.band_changes); }},
};

// One column of the results table: a class count, or one of kResultsColumns.
struct ResultsField {
  const QsoClassRow* count = nullptr;
  const ResultsColumn* column = nullptr;
};

// The columns of results.csv's header, in its order; false when one is neither.
bool ResultsFields(std::vector<ResultsField>& fields) {
  std::string_view header = kResultsHeader;
  while (!header.empty()) {
    const size_t comma = header.find(',');
    const std::string_view name = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    ResultsField field;
    for (const QsoClassRow& row : kQsoClasses) {
      if (row.column == name) field.count = &row;
    }
    for (const ResultsColumn& column : kResultsColumns) {
      if (column.name == name) field.column = &column;
    }
    if (field.count == nullptr && field.column == nullptr) return false;
    fields.push_back(field);
  }
  return true;
}

std::string_view FieldName(const ResultsField& field) {
  return field.count != nullptr ? field.count->column : field.column->name;
}

bool WriteResultsTable(Connection& db, const JudgedSeason& season) {
  std::vector<ResultsField> fields;
  if (!ResultsFields(fields)) return false;
  std::string create = "CREATE TABLE results (";
  std::string insert = "INSERT INTO results VALUES (";
  for (size_t i = 0; i < fields.size(); ++i) {
    create += i == 0 ? "" : ", ";
    create += '"';  // quoted: "unique" is a word of SQL
    create += FieldName(fields[i]);
    create += "\" ";
    create += fields[i].count != nullptr ? "INTEGER NOT NULL" : fields[i].column->type;
    insert += i == 0 ? "?" : ", ?";
  }
  if (!db.Execute(create + ")")) return false;
  Statement row(db, insert + ")");
  for (const LogVerdict& log : season.logs) {
    for (const ResultsField& field : fields) {
      if (field.count != nullptr) {
        row.Integer(Count(log, field.count->value));
      } else {
        field.column->bind(row, log);
      }
    }
    if (!row.Run()) return false;
  }
  return true;
}

bool WriteLogsTable(Connection& db, const JudgedSeason& season,
                    const std::vector<FileOutcome>& files, const Rulings& rulings) {
  Statement row(db, kInsertLog);
  for (const ListedFile& listed : ListFiles(files, season, rulings)) {
    const FileOutcome& file = *listed.file;
    row.Text(file.file);
    if (file.format) {
      row.Text(FormatName(*file.format)).TextOrNull(file.call).Integer(file.qsos);
    } else {
      row.Null().TextOrNull(file.call).Null();
    }
    if (listed.notes) {
      row.Integer(static_cast<int64_t>(*listed.notes));
    } else {
      row.Null();
    }
    row.Text(listed.status).TextOrNull(listed.reason);
    if (!row.Run()) return false;
  }
  return true;
}

// Where the paired QSO stands, when there is one: its log's file and its line.
struct PartnerPlace {
  const std::string* file = nullptr;
  int32_t line = 0;
  bool has_line = false;
};

PartnerPlace PartnerOf(const JudgedSeason& season, const QsoVerdict& verdict) {
  PartnerPlace place;
  if (!verdict.partner.valid() || static_cast<size_t>(verdict.partner.log) >= season.logs.size()) {
    return place;
  }
  const Submission& partner = season.logs[static_cast<size_t>(verdict.partner.log)].submission;
  place.file = &partner.file;
  if (verdict.partner.qso >= 0 && static_cast<size_t>(verdict.partner.qso) < partner.qsos.size()) {
    place.line = partner.qsos[static_cast<size_t>(verdict.partner.qso)].line;
    place.has_line = true;
  }
  return place;
}

// A part of the QSOs: those of the logs [first_log, end_log), the first of them the QSO
// `first_id` of the season.
struct QsoPart {
  size_t first_log = 0;
  size_t end_log = 0;
  int64_t first_id = 1;
};

// The logs split into at most `most` parts of about the same number of QSOs.
std::vector<QsoPart> SplitQsos(const JudgedSeason& season, size_t most) {
  size_t total = 0;
  for (const LogVerdict& log : season.logs) total += log.qsos.size();
  const size_t count = std::clamp<size_t>(total / kFewestQsosOfAPart, 1, most);
  std::vector<QsoPart> parts;
  QsoPart part;
  size_t done = 0;
  for (size_t log = 0; log < season.logs.size(); ++log) {
    done += season.logs[log].qsos.size();
    // A part ends when it reaches its share of the whole; the last one takes the rest.
    const bool share = parts.size() + 1 < count && done * count >= total * (parts.size() + 1);
    if (share || log + 1 == season.logs.size()) {
      part.end_log = log + 1;
      parts.push_back(part);
      part.first_log = log + 1;
      part.first_id = static_cast<int64_t>(done) + 1;
    }
  }
  if (parts.empty()) parts.push_back(part);
  return parts;
}

// Writes the QSOs of `part` into the table qsos of `db`.
bool WriteQsos(Connection& db, const JudgedSeason& season, const QsoPart& part) {
  Statement row(db, kInsertQso);
  int64_t id = part.first_id;
  for (size_t index = part.first_log; index < part.end_log; ++index) {
    const LogVerdict& log = season.logs[index];
    const Submission& submission = log.submission;
    for (size_t i = 0; i < submission.qsos.size() && i < log.qsos.size(); ++i) {
      const LoggedQso& qso = submission.qsos[i];
      const QsoVerdict& verdict = log.qsos[i];
      const UtcTime logged = SplitUtcMinute(qso.minute);
      const UtcTime corrected = SplitUtcMinute(verdict.corrected_minute);
      char date[kUtcTextRoom], clock[kUtcTextRoom], stamp[2 * kUtcTextRoom];
      const char* date_end = AppendUtcDate(date, logged);
      const char* clock_end = AppendUtcClock(clock, logged);
      char* stamp_end = AppendUtcDate(stamp, corrected);
      *stamp_end++ = 'T';
      stamp_end = AppendUtcClock(stamp_end, corrected);
      const PartnerPlace partner = PartnerOf(season, verdict);
      const std::string position =
          verdict.right_position ? PositionText(*verdict.right_position) : std::string();

      row.Integer(id++).Text(submission.call).Text(submission.file).Integer(qso.line);
      row.Text(std::string_view(date, static_cast<size_t>(date_end - date)));
      row.Text(std::string_view(clock, static_cast<size_t>(clock_end - clock)));
      row.Integer(qso.band).Text(qso.call).Text(ClassRow(verdict.value).name);
      row.Real(verdict.credit).Real(verdict.penalty);
      if (partner.file != nullptr) {
        row.Text(*partner.file);
      } else {
        row.Null();
      }
      if (partner.has_line) {
        row.Integer(partner.line);
      } else {
        row.Null();
      }
      row.TextOrNull(verdict.right_call);
      if (verdict.right_serial) {
        row.Integer(*verdict.right_serial);
      } else {
        row.Null();
      }
      row.TextOrNull(position);
      row.Text(std::string_view(stamp, static_cast<size_t>(stamp_end - stamp)));
      row.TextOrNull(verdict.ruling).TextOrNull(verdict.ruling_reason);
      if (!row.Run()) return false;
    }
  }
  return true;
}

// The name of part `k` of the database built by `owner`, as a memdb URI: a name that begins
// with "/" is shared by every connection of the process.
std::string PartName(const void* owner, size_t k) {
  char name[96];
  std::snprintf(name, sizeof name, "file:/zelk-judge-season-%p-%zu?vfs=memdb", owner, k);
  return name;
}

// Opens the memdb `name` on `db` and writes `part` of the QSOs into it.
bool WritePart(Connection& db, const std::string& name, const JudgedSeason& season,
               const QsoPart& part) {
  if (!db.Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI)) return false;
  // A memdb database is at most 1 GiB unless told otherwise.
  sqlite3_int64 limit = std::numeric_limits<sqlite3_int64>::max() / 2;
  sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_SIZE_LIMIT, &limit);
  return db.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN") &&
         db.Execute(kQsosTable) && WriteQsos(db, season, part) && db.Execute("COMMIT");
}

// One ruling as the rulings table holds it.
struct RulingRow {
  int32_t line;
  std::string_view kind;
  std::string call;
  std::string rest;  // what follows the call; empty for none
};

std::vector<RulingRow> RulingRows(const Rulings& rulings) {
  std::vector<RulingRow> rows;
  auto add_calls = [&rows](std::string_view kind, const std::map<std::string, int32_t>& ruled) {
    for (const auto& [call, line] : ruled) rows.push_back({line, kind, call, ""});
  };
  add_calls("checklog", rulings.checklog);
  add_calls("exclude", rulings.exclude);
  add_calls("special", rulings.special);
  for (const auto& [call, ruled] : rulings.position) {
    rows.push_back({ruled.second, "position", call, PositionText(ruled.first)});
  }
  for (const auto& [call, ruled] : rulings.offset) {
    rows.push_back({ruled.second, "offset", call, std::to_string(ruled.first)});
  }
  for (const QsoRuling& ruling : rulings.qsos) {
    std::string rest =
        UtcDateText(ruling.minute) + " " + UtcClockText(ruling.minute) + " " + ruling.called;
    if (!ruling.accept) rest += " " + ruling.reason;
    rows.push_back({ruling.line, ruling.accept ? "accept" : "reject", ruling.call, rest});
  }
  std::sort(rows.begin(), rows.end(),
            [](const RulingRow& a, const RulingRow& b) { return a.line < b.line; });
  return rows;
}

bool WriteRulingsTable(Connection& db, const Rulings& rulings) {
  Statement row(db, kInsertRuling);
  for (const RulingRow& ruling : RulingRows(rulings)) {
    row.Integer(ruling.line).Text(ruling.kind).Text(ruling.call).TextOrNull(ruling.rest);
    if (!row.Run()) return false;
  }
  return true;
}

}  // namespace

bool SeasonDatabaseBuiltIn() {
  return true;
}

bool SeasonDatabase::Create(const std::string& path) {
  written_ = false;
  return file_.Create(path);
}

bool SeasonDatabase::Write(const JudgedSeason& season, const std::vector<FileOutcome>& files,
                           const Rulings& rulings, int32_t jobs) {
  if (!file_.is_open() || written_) return false;
  PrepareSqlite();
  const std::vector<QsoPart> parts = SplitQsos(
      season, std::clamp<size_t>(static_cast<size_t>(jobs > 0 ? jobs : 1), 1, kMostParts));
  std::vector<Connection> part_dbs(parts.size());
  std::vector<std::string> part_names(parts.size());
  std::vector<char> parts_written(parts.size(), 0);
  ForEachItem(parts.size(), static_cast<int32_t>(parts.size()), [&](size_t k) {
    part_names[k] = PartName(this, k);
    parts_written[k] = WritePart(part_dbs[k], part_names[k], season, parts[k]) ? 1 : 0;
  });
  bool ok = std::all_of(parts_written.begin(), parts_written.end(), [](char w) { return w != 0; });

  Connection db;
  ok = ok &&
       db.Open(file_.hidden_path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI) &&
       db.Execute(kBuildSettings);
  std::string copy;
  for (size_t k = 0; ok && k < parts.size(); ++k) {
    const std::string alias = "part" + std::to_string(k);
    ok = db.Execute("ATTACH '" + part_names[k] + "' AS " + alias);
    copy += "INSERT INTO qsos SELECT * FROM " + alias + ".qsos;";
  }
  ok = ok && db.Execute("BEGIN") && db.Execute(kSchema) && db.Execute(kQsosTable) &&
       WriteLogsTable(db, season, files, rulings) && db.Execute(copy) &&
       WriteRulingsTable(db, rulings) && WriteResultsTable(db, season) && db.Execute(kIndexes) &&
       db.Execute("COMMIT");
  // Every statement is finalized by now, so the close can only fail on a write it makes.
  ok = db.Close() && ok;
  const bool out_of_memory = db.out_of_memory() || std::any_of(part_dbs.begin(), part_dbs.end(),
                                                               [](const Connection& part) {
                                                                 return part.out_of_memory();
                                                               });
  part_dbs.clear();
  if (out_of_memory) throw std::bad_alloc();
  written_ = ok;
  return ok;
}

#else

bool SeasonDatabaseBuiltIn() {
  return false;
}

bool SeasonDatabase::Create(const std::string&) {
  return false;
}

bool SeasonDatabase::Write(const JudgedSeason&, const std::vector<FileOutcome>&, const Rulings&,
                           int32_t) {
  return false;
}

#endif

PublishResult SeasonDatabase::Publish() {
  if (!written_) {
    Discard();
    return PublishResult::kFailed;
  }
  written_ = false;
  return file_.Publish();
}

void SeasonDatabase::Discard() {
  file_.Discard();
  written_ = false;
}

}  // namespace zelk

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tables/field_access.h"
#include "tables/keyed_table.h"
#include "tables/record_buffer.h"
#include "tables/record_format.h"
#include "tables/table_cursor.h"

namespace zelk {

using PXResult = int16_t;  // 0 for success
using TableHandle = int16_t;
using RecordHandle = int16_t;

inline constexpr PXResult kPxSuccess = 0;
inline constexpr PXResult kPxKeyViolation = 97;  // a store met an existing key
inline constexpr PXResult kPxNotInitialized = 78;
inline constexpr PXResult kPxInvalidArgument = 33;
inline constexpr PXResult kPxNoSuchTable = 11;
inline constexpr PXResult kPxInvalidHandle = 104;
inline constexpr PXResult kPxWrongFieldType = 75;
inline constexpr PXResult kPxNoCurrentRecord = 101;  // empty table, or past the last record
inline constexpr PXResult kPxRecordNotFound = 89;
inline constexpr PXResult kPxKeyChanged = 98;  // a rewrite may not change the key
inline constexpr PXResult kPxInjectedFault = 999;

// The table engine: keyed tables in memory, one record buffer per attached table, and the
// conversions between calendar dates and day numbers. Its surface is the PX operations; each
// returns a PXResult and leaves its outputs untouched when it fails. It creates no files.
class Engine {
 public:
  // The operations that the program's steps are written in.

  PXResult PXSetDefaults(int buffer_pages, int max_tables, int max_record_buffers, int max_locks,
                         int max_files, int swap_size);
  PXResult PXInit();
  PXResult PXTblCreateMode(int mode);
  // Field types: "N" for a number, "A1" to "A255" for a text of that width. Replaces a table
  // of that name that is not attached.
  PXResult PXTblCreate(const char* name, int field_count, const char* const* field_names,
                       const char* const* field_types);
  // The key must be fields 1 to `field_count`, in order; the table must be empty and
  // not attached.
  PXResult PXKeyDefine(const char* name, int field_count, const int16_t* fields, int mode);
  // REQUIRES: the table has a key.
  PXResult PXTblAttach(const char* name, TableHandle* table, int index, int lock);
  PXResult PXBufAttach(TableHandle table, RecordHandle* record);

  // Field access on a record buffer, by field number from 1.
  PXResult PXFldSetNum(RecordHandle record, int field, double value);
  // Cuts the text to the field's width and drops trailing blanks.
  PXResult PXFldSetText(RecordHandle record, int field, const char* text);
  PXResult PXFldGetNum(RecordHandle record, int field, double* value);
  // Copies at most `size` - 1 characters and a terminating zero.
  PXResult PXFldGetText(RecordHandle record, int field, int size, char* text);

  // kPxKeyViolation, storing nothing, when a record with the buffer's key exists.
  PXResult PXRecStore(TableHandle table, RecordHandle record);
  PXResult PXTblToFirst(TableHandle table);
  PXResult PXTblToNext(TableHandle table);
  // Copies the current record into the buffer; fails for an empty table.
  PXResult PXRecFetch(TableHandle table, RecordHandle record);
  // Makes current the first record whose first `key_fields` key fields equal the buffer's.
  PXResult PXKeyFind(TableHandle table, RecordHandle record, int key_fields, int mode);
  // Replaces the current record by the buffer; the walk goes on from it. When the buffer holds
  // the current record as fetched, with no key field set since, only the fields after the key
  // are written again.
  PXResult PXRecRewrite(TableHandle table, RecordHandle record);
  PXResult PXBufDetach(RecordHandle record);
  PXResult PXTblDetach(TableHandle table);
  PXResult PXDone();

  // Gregorian day numbers, 1 January of year 1 being day 1. Years 0 to 99 mean 1900 to
  // 1999; a month outside 1..12, a day outside its month or a year outside 1..9999 is refused.
  static PXResult PXDayFromDate(int16_t month, int16_t day, int16_t year, int32_t* day_number);
  // Refuses a day number before 1 January 1 or after 31 December 9999.
  static PXResult PXDateFromDay(int32_t day_number, int16_t* month, int16_t* day, int16_t* year);

  // Added for speed: ways past the handle checks of every field and step, and hints. What they
  // read and leave is what the operations above would read and leave.

  // Direct access to the fields of a record buffer (see FieldAccess).
  PXResult PXBufAccess(RecordHandle record, FieldAccess* access);
  // A cursor that walks the attached table `table`, reading and changing numbers where the
  // records are stored (see TableCursor).
  PXResult PXCursorAccess(TableHandle table, TableCursor* cursor);
  // The number of records in the table.
  PXResult PXTblNRecs(TableHandle table, int32_t* records);
  // A hint that the table will soon hold about `records` records: its index is made big enough
  // for them the first time it is needed, instead of growing step by step. Changes no record.
  PXResult PXTblReserve(TableHandle table, int32_t records);
  // A hint that a record with the buffer's key will soon be stored in, or looked up in, the
  // table: starts loading the memory that the search will read, so that a walk storing into
  // another table can overlap those loads with its work. Changes nothing.
  PXResult PXKeyPrefetch(TableHandle table, RecordHandle record);

  // Tests only: from now on the operation `operation` ("PXInit", "PXTblCreate", ...) fails
  // with kPxInjectedFault, for the table `table` where the operation concerns one.
  void FailForTests(const std::string& operation, const std::string& table = "");

 private:
  struct Table {
    std::string name;
    RecordFormat format;
    std::unique_ptr<KeyedTable> rows;  // set once a key is defined
    bool attached = false;
  };
  bool Faulted(const char* operation, const std::string& table) const;
  // The field access of `buffer`, through which the field operations read and set its fields.
  static FieldAccess AccessOf(RecordBuffer& buffer) {
    FieldAccess access;
    access.buffer_ = &buffer;
    access.record_ = buffer.record.data();
    access.image_ = buffer.image.data();
    access.format_ = buffer.format;
    access.key_fields_ = buffer.format->key_fields();
    return access;
  }
  // PXRecRewrite for a buffer that does not hold the current record as fetched and stored now.
  static PXResult RewriteUnfolded(RecordBuffer& buffer);
  // The buffer `record` of the attached table `table`, or nullptr for a wrong handle. A buffer
  // belongs to an attached table (detaching a table clears its buffers), so its `rows` are
  // those of `table`.
  RecordBuffer* FindBufferOf(TableHandle table, RecordHandle record) {
    RecordBuffer* buffer = FindBuffer(record);
    return buffer != nullptr && buffer->table == table ? buffer : nullptr;
  }
  Table* FindAttached(TableHandle table) {
    if (table < 1 || static_cast<size_t>(table) > attached_.size()) return nullptr;
    return attached_[table - 1];
  }
  RecordBuffer* FindBuffer(RecordHandle record) {
    // A handle below 1 turns into an index beyond any buffer's.
    const size_t index = static_cast<size_t>(record) - 1;
    if (index >= buffers_.size()) return nullptr;
    RecordBuffer& buffer = *buffers_[index];
    return buffer.table == 0 ? nullptr : &buffer;
  }
  // The field's description, or nullptr when the buffer has no such field.
  static const RecordFormat::Field* FindField(const RecordBuffer& buffer, int field) {
    if (field < 1 || field > buffer.format->field_count()) return nullptr;
    return &buffer.format->field(field);
  }

  bool initialized_ = false;
  std::map<std::string, Table> tables_;
  std::vector<Table*> attached_;  // table handle - 1 -> table, nullptr when detached
  // Record handle - 1 -> buffer, table 0 when detached; each buffer stays put for FieldAccess.
  std::vector<std::unique_ptr<RecordBuffer>> buffers_;
  std::vector<std::pair<std::string, std::string>> faults_;
};

// The number accessors, the key hint, stores, rewrites and the steps of a walk are called for
// every field or every record of every QSO, so they are defined here, where the compiler can inline
// them into their callers.
inline PXResult Engine::PXBufAccess(RecordHandle record, FieldAccess* access) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  if (access == nullptr) return kPxInvalidArgument;
  *access = AccessOf(*buffer);
  return kPxSuccess;
}

inline PXResult Engine::PXTblToNext(TableHandle table) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  return t->rows->SeekNext() ? kPxSuccess : kPxNoCurrentRecord;
}

inline PXResult Engine::PXRecFetch(TableHandle table, RecordHandle record) {
  RecordBuffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  return buffer->FetchCurrent() ? kPxSuccess : kPxNoCurrentRecord;
}

inline PXResult Engine::PXCursorAccess(TableHandle table, TableCursor* cursor) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  if (cursor == nullptr) return kPxInvalidArgument;
  *cursor = TableCursor{};
  cursor->rows_ = t->rows.get();
  cursor->texts_ = &t->rows->texts();
  return kPxSuccess;
}

inline PXResult Engine::PXKeyPrefetch(TableHandle table, RecordHandle record) {
  RecordBuffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  KeyedTable& rows = *buffer->rows;
  if (buffer->stored == &rows.layout()) {
    rows.PrefetchStoredKey(buffer->image.data());
    return kPxSuccess;
  }
  if (buffer->stored != nullptr) buffer->Unfold();
  rows.PrefetchKey(buffer->record.data());
  return kPxSuccess;
}

inline PXResult Engine::PXRecStore(TableHandle table, RecordHandle record) {
  RecordBuffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  KeyedTable& rows = *buffer->rows;
  if (buffer->stored == &rows.layout()) {  // filled in the form the records have now
    return rows.InsertStored(buffer->image.data()) ? kPxSuccess : kPxKeyViolation;
  }
  if (buffer->stored != nullptr) buffer->Unfold();
  if (!rows.Insert(buffer->record.data())) return kPxKeyViolation;
  // The buffer holds the record as stored from now on, so that the fields of the next record go
  // straight into that form where they fit it, and its store copies them as they are.
  rows.CopyLast(buffer->image.data());
  buffer->stored = &rows.layout();
  buffer->key_as_fetched = false;
  return kPxSuccess;
}

inline PXResult Engine::PXRecRewrite(TableHandle table, RecordHandle record) {
  RecordBuffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  KeyedTable& rows = *buffer->rows;
  // Keys never change in a table, so a buffer that holds the current record as fetched, in the
  // form the records have now, needs no comparison: only the fields after the key are written
  // back, as they are stored.
  if (buffer->key_as_fetched && buffer->stored == &rows.layout() &&
      rows.current() == buffer->fetched) {
    rows.RewriteCurrentStored(buffer->image.data());
    return kPxSuccess;
  }
  return RewriteUnfolded(*buffer);
}

inline PXResult Engine::PXFldSetNum(RecordHandle record, int field, double value) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr) return kPxInvalidArgument;
  if (f->is_text) return kPxWrongFieldType;
  AccessOf(*buffer).SetNum(field, value);
  return kPxSuccess;
}

inline PXResult Engine::PXFldGetNum(RecordHandle record, int field, double* value) {
  RecordBuffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr || value == nullptr) return kPxInvalidArgument;
  if (f->is_text) return kPxWrongFieldType;
  *value = AccessOf(*buffer).GetNum(field);
  return kPxSuccess;
}

}  // namespace zelk

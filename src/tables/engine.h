#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/keyed_table.h"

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
 private:
  struct Buffer;

 public:
  // The fields of one stored record, read where the table keeps it, with no copy into a record
  // buffer; what a fetch of the record and the field operations would read. Valid until the
  // table changes (a store, a rewrite) or is detached.
  // REQUIRES: a record is viewed, and every field number is one of its table, of the kind that
  // the call names.
  class StoredView {
   public:
    StoredView() = default;
    double GetNum(int field) const { return layout_->Number(record_, field); }
    void GetNums(int first, std::span<double> values) const {
      layout_->Numbers(record_, first, values);
    }
    // The text without its padding; it stays put until the table changes.
    std::string_view GetText(int field) const { return layout_->TextIn(record_, field, *texts_); }
    // Whether the text field holds `text`; for a text of up to seven characters without a
    // branch on the lengths, as FieldAccess::TextIs.
    bool TextIs(int field, std::string_view text) const {
      if (text.size() <= table_internal::kInlineText) {
        return layout_->SlotWord(record_, field) == table_internal::SlotWordOf(text);
      }
      return GetText(field) == text;
    }

   private:
    friend class Engine;
    const StoredLayout* layout_ = nullptr;
    const TextPool* texts_ = nullptr;
    const unsigned char* record_ = nullptr;
  };

  // The fields of one record buffer, for a caller that reads or fills every field of many
  // records: the handle is checked once, by PXBufAccess, instead of on every field. Valid until
  // the buffer is detached or the engine is done.
  // REQUIRES: every field number is one of the buffer's table, of the kind that the call names.
  class FieldAccess {
   public:
    FieldAccess() = default;
    double GetNum(int field) const {
      const StoredLayout* stored = buffer_->stored;
      return stored != nullptr ? stored->Number(image_, field) : format_->GetNumber(record_, field);
    }
    // The numbers of `values.size()` fields from `first` on, as GetNum would read them one by one.
    // REQUIRES: those fields are numbers of the buffer's table.
    void GetNums(int first, std::span<double> values) const {
      if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
        stored->Numbers(image_, first, values);
        return;
      }
      std::memcpy(values.data(), record_ + RecordFormat::CellOffset(first), values.size_bytes());
    }
    void SetNum(int field, double value) {
      if (field <= key_fields_) buffer_->key_as_fetched = false;
      if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
        if (stored->PutNumber(image_, field, value)) return;
        Unfold(*buffer_);
      }
      format_->SetNumber(record_, field, value);
    }
    // Sets the number fields `first` on, one for each of `values`, as SetNum would one by one.
    // REQUIRES: those fields are numbers of the buffer's table.
    void SetNums(int first, std::span<const double> values) {
      if (first <= key_fields_) buffer_->key_as_fetched = false;
      if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
        if (stored->PutNumbers(image_, first, values)) return;
        Unfold(*buffer_);  // and the values go into the callers' form, every one of them
      }
      // The cells of fields that follow each other follow each other, too.
      std::memcpy(record_ + RecordFormat::CellOffset(first), values.data(), values.size_bytes());
    }
    // The text without its padding; it stays put until the field is set again or the buffer is
    // filled again.
    std::string_view GetText(int field) const {
      const StoredLayout* stored = buffer_->stored;
      if (stored == nullptr) return format_->GetText(record_, field);
      // A longer text is copied to the field's place in the callers' form, unused until then.
      return stored->Text(image_, field, buffer_->rows->texts(),
                          record_ + format_->field(field).offset);
    }
    // Whether the text field holds `text`, without a branch on the lengths for a fetched
    // buffer and a text of up to seven characters: a short stored text stands in its slot,
    // zero-padded, and a longer one in the pool, its slot marked so that no short text's is
    // alike.
    bool TextIs(int field, std::string_view text) const {
      if (const StoredLayout* stored = buffer_->stored;
          stored != nullptr && text.size() <= table_internal::kInlineText) {
        return stored->SlotWord(image_, field) == table_internal::SlotWordOf(text);
      }
      return GetText(field) == text;
    }
    // As PXFldSetText: the text is cut at a zero byte and to the width, trailing blanks dropped.
    void SetText(int field, std::string_view text) {
      if (field <= key_fields_) buffer_->key_as_fetched = false;
      if (buffer_->stored != nullptr) {
        if (PutStoredText(field, text, false)) return;
        Unfold(*buffer_);
      }
      format_->SetText(record_, field, text);
    }
    // The same for a text known to hold no zero byte and to end in no blank, as every text read
    // from a field does: only the cut to the width is left to do.
    void SetCleanText(int field, std::string_view text) {
      if (field <= key_fields_) buffer_->key_as_fetched = false;
      if (buffer_->stored != nullptr) {
        if (PutStoredText(field, text, true)) return;
        Unfold(*buffer_);
      }
      const size_t width = static_cast<size_t>(format_->field(field).width);
      if (text.size() > width) {
        format_->SetText(record_, field, text);  // the cut may leave a trailing blank
      } else {
        format_->PutText(record_, field, text);
      }
    }
    // Sets text field `field` to the text in field `from_field` of the buffer that `from`
    // accesses, as SetCleanText(field, from.GetText(from_field)) does. A short text that a
    // fetched or stored buffer holds in its slot goes over as that slot's eight bytes, neither
    // measured as a text nor put together again.
    // REQUIRES: `from_field` is a text field of `from`'s buffer.
    void SetTextFrom(int field, const FieldAccess& from, int from_field) {
      if (const StoredLayout* source = from.buffer_->stored;
          source == nullptr || !PutSlotText(field, source->SlotWord(from.image_, from_field))) {
        CopyText(field, from, from_field);
      }
    }
    // The same for the text in field `from_field` of the record that `from` views.
    // REQUIRES: `from_field` is a text field of that record.
    void SetTextFrom(int field, const StoredView& from, int from_field) {
      if (!PutSlotText(field, from.layout_->SlotWord(from.record_, from_field))) {
        SetCleanText(field, from.GetText(from_field));
      }
    }

   private:
    friend class Engine;
    // Sets text field `field` to the text of a stored record's slot `word` when that text stands
    // in its slot and fits the field; false, changing nothing, when it does not.
    bool PutSlotText(int field, uint64_t word) {
      if constexpr (std::endian::native != std::endian::little) return false;
      // A text that stands in its slot ends in a zero byte; a pooled one's mark does not.
      const size_t size = table_internal::FirstZeroByte(word);
      if (word >> 56 != 0 || size > static_cast<size_t>(format_->field(field).width)) {
        return false;
      }
      if (field <= key_fields_) buffer_->key_as_fetched = false;
      if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
        stored->PutSlotWord(image_, field, word);
      } else {
        format_->PutShortText(record_, field, word, size);
      }
      return true;
    }
    // SetTextFrom for any text: out of line, so that the common case stays small where it is
    // taken in line.
    void CopyText(int field, const FieldAccess& from, int from_field);
    // Puts `text` into the slot of text field `field` of a buffer that holds a record in its
    // stored form, when the text needs no cut (`clean`: it is known to hold no zero byte and to
    // end in no blank) and has a stored form: up to seven characters, or a text in the pool.
    // False, changing nothing, when it does not.
    bool PutStoredText(int field, std::string_view text, bool clean) {
      const size_t width = static_cast<size_t>(format_->field(field).width);
      if (std::endian::native != std::endian::little || text.size() > width) return false;
      if (text.size() <= table_internal::kInlineText) {
        const uint64_t word = table_internal::ShortTextWord(text);
        if (!clean && (table_internal::FirstZeroByte(word) < text.size() ||
                       (!text.empty() && text.back() == ' '))) {
          return false;
        }
        buffer_->stored->PutSlotWord(image_, field, word);
        return true;
      }
      if (!clean) return false;
      const std::optional<uint32_t> pooled = buffer_->rows->texts().Find(text);
      if (!pooled) return false;
      table_internal::PutPooled(buffer_->stored->Slot(image_, field), *pooled);
      return true;
    }
    Buffer* buffer_ = nullptr;
    unsigned char* record_ = nullptr;
    unsigned char* image_ = nullptr;
    const RecordFormat* format_ = nullptr;
    int key_fields_ = 0;
  };

  // A walk of a table in key order that fetches each record into one of the table's buffers,
  // for a caller that visits every record: the handles are checked once, by PXWalkAccess,
  // instead of on every step. Each step does what PXTblToFirst or PXTblToNext and then
  // PXRecFetch do. Valid until the buffer is detached or the engine is done.
  class Walk {
   public:
    Walk() = default;
    // To the first record, fetched; false when the table is empty.
    bool First() {
      rows_->SeekFirst();
      return Fetch();
    }
    // To the next record, fetched; false past the last, which is then fetched again, as
    // PXTblToNext fails and PXRecFetch takes the record the cursor stays on.
    bool Next() {
      const bool moved = rows_->SeekNext();
      return Fetch() && moved;
    }

   private:
    friend class Engine;
    bool Fetch();
    Buffer* buffer_ = nullptr;
    KeyedTable* rows_ = nullptr;
  };

  // A walk of a table in key order for a caller that only reads: each step makes the next record
  // current, as PXTblToFirst and PXTblToNext do, and its fields are read where the record is
  // stored (see StoredView), with no copy into a record buffer. No buffer changes. Valid until
  // the table is detached or the engine is done.
  // REQUIRES: nothing is stored into or rewritten in the table while the walk reads it.
  class ReadWalk : public StoredView {
   public:
    ReadWalk() = default;
    // To the first record; false when the table is empty.
    bool First() {
      if (!rows_->SeekFirst()) return false;
      layout_ = &rows_->layout();
      record_ = rows_->CurrentStored();
      return true;
    }
    // To the next record; false past the last, the cursor then staying on it.
    bool Next() {
      if (!rows_->SeekNext()) return false;
      record_ = rows_->CurrentStored();
      return true;
    }

   protected:
    friend class Engine;
    KeyedTable* rows_ = nullptr;
  };

  // A ReadWalk for a caller that also changes some numbers after the key of the records that it
  // reads, where they are stored. A change leaves the record as a fetch, the field settings and
  // PXRecRewrite would: the walk goes on from it, and it reads back as set.
  // REQUIRES: nothing is stored into the table, and nothing but this walk rewrites in it, while
  // the walk is on it.
  class RewriteWalk : public ReadWalk {
   public:
    RewriteWalk() = default;
    // Views the record `distance` places after the current one in key order, for a caller that
    // looks ahead, in `ahead`, valid until the walk changes a record or moves; false, leaving
    // `ahead`, when there is none. REQUIRES: First or Next returned true.
    bool Ahead(size_t distance, StoredView* ahead) const {
      const unsigned char* record = rows_->StoredAhead(distance);
      if (record == nullptr) return false;
      ahead->layout_ = layout_;
      ahead->texts_ = texts_;
      ahead->record_ = record;
      return true;
    }
    // Sets the number fields from `first` on of the current record, one for each of `values`,
    // as PXFldSetNum on a fetched buffer and PXRecRewrite would: a field whose stored form
    // cannot hold its value widens, in every record.
    // REQUIRES: First or Next returned true; those fields are numbers after the key.
    void SetNums(int first, std::span<const double> values) {
      // Also when memory runs out part way through a widening, which may have moved the records.
      struct FollowRecord {
        RewriteWalk* walk;
        ~FollowRecord() { walk->FollowRecord(); }
      } follow{this};
      rows_->RewriteCurrentNumbers(first, values);
    }

   private:
    // Views the current record again after a widening, which moves every record.
    void FollowRecord() {
      if (layout_ != &rows_->layout()) {
        layout_ = &rows_->layout();
        record_ = rows_->CurrentStored();
      }
    }
  };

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
  // Direct access to the fields of a record buffer (see FieldAccess).
  PXResult PXBufAccess(RecordHandle record, FieldAccess* access);
  // A walk of the attached table `table` into its buffer `record` (see Walk).
  PXResult PXWalkAccess(TableHandle table, RecordHandle record, Walk* walk);
  // A walk of the attached table `table` that only reads (see ReadWalk).
  PXResult PXReadWalkAccess(TableHandle table, ReadWalk* walk);
  // A walk of the attached table `table` that rewrites in place (see RewriteWalk).
  PXResult PXRewriteWalkAccess(TableHandle table, RewriteWalk* walk);
  // The number of records in the table.
  PXResult PXTblNRecs(TableHandle table, int32_t* records);
  // A hint that the table will soon hold about `records` records: its index is made big enough
  // for them the first time it is needed, instead of growing step by step. Changes no record.
  PXResult PXTblReserve(TableHandle table, int32_t records);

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
  // Copies the record `distance` places after the current one, in key order, into the buffer;
  // the cursor stays. kPxNoCurrentRecord when there is none. For a walk that looks ahead.
  PXResult PXRecFetchAhead(TableHandle table, RecordHandle record, int distance);
  // A hint that a record with the buffer's key will soon be stored in, or looked up in, the
  // table: starts loading the memory that the search will read, so that a walk storing into
  // another table can overlap those loads with its work. Changes nothing.
  PXResult PXKeyPrefetch(TableHandle table, RecordHandle record);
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
  struct Buffer {
    TableHandle table = 0;
    // The attached table's record format, which stays put while the table is attached (a
    // table is re-created or re-keyed only when detached, and detaching clears its buffers).
    const RecordFormat* format = nullptr;
    std::vector<unsigned char> record;
    KeyedTable* rows = nullptr;  // the attached table's records
    // Set by a fetch, which copies the record as stored into `image` and decodes nothing: the
    // fields are then those of `image`, laid out so (its longer texts in the pool of `rows`),
    // and `record` is out of date until Unfold. A number set to a value that its stored form
    // holds goes into `image`, and a rewrite writes those bytes back as they are; any other
    // change unfolds the buffer first.
    const StoredLayout* stored = nullptr;
    std::vector<unsigned char> image;  // as big as the widest stored form
    // Set when the buffer was filled by a fetch of record `fetched` and no key field has been
    // set since: the buffer's key is that record's, bit for bit.
    bool key_as_fetched = false;
    uint32_t fetched = 0;
  };

  bool Faulted(const char* operation, const std::string& table) const;
  // PXRecRewrite for a buffer that does not hold the current record as fetched and stored now.
  static PXResult RewriteUnfolded(Buffer& buffer);
  // Decodes a buffer filled by a fetch into its callers' form, which holds its fields from then
  // on. REQUIRES: buffer.stored.
  static void Unfold(Buffer& buffer);
  // PXRecFetch for a buffer found: false when the table has no current record.
  static bool FetchCurrent(Buffer& buffer);
  // The buffer `record` of the attached table `table`, or nullptr for a wrong handle. A buffer
  // belongs to an attached table (detaching a table clears its buffers), so its `rows` are
  // those of `table`.
  Buffer* FindBufferOf(TableHandle table, RecordHandle record) {
    Buffer* buffer = FindBuffer(record);
    return buffer != nullptr && buffer->table == table ? buffer : nullptr;
  }
  Table* FindAttached(TableHandle table) {
    if (table < 1 || static_cast<size_t>(table) > attached_.size()) return nullptr;
    return attached_[table - 1];
  }
  Buffer* FindBuffer(RecordHandle record) {
    // A handle below 1 turns into an index beyond any buffer's.
    const size_t index = static_cast<size_t>(record) - 1;
    if (index >= buffers_.size()) return nullptr;
    Buffer& buffer = *buffers_[index];
    return buffer.table == 0 ? nullptr : &buffer;
  }
  // The field's description, or nullptr when the buffer has no such field.
  static const RecordFormat::Field* FindField(const Buffer& buffer, int field) {
    if (field < 1 || field > buffer.format->field_count()) return nullptr;
    return &buffer.format->field(field);
  }

  bool initialized_ = false;
  std::map<std::string, Table> tables_;
  std::vector<Table*> attached_;  // table handle - 1 -> table, nullptr when detached
  // Record handle - 1 -> buffer, table 0 when detached; each buffer stays put for FieldAccess.
  std::vector<std::unique_ptr<Buffer>> buffers_;
  std::vector<std::pair<std::string, std::string>> faults_;
};

// The number accessors, the key hint, stores, rewrites and the steps of a walk are called for
// every field or every record of every QSO, so they are defined here, where the compiler can inline
// them into their callers.
inline PXResult Engine::PXBufAccess(RecordHandle record, FieldAccess* access) {
  Buffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  if (access == nullptr) return kPxInvalidArgument;
  access->buffer_ = buffer;
  access->record_ = buffer->record.data();
  access->image_ = buffer->image.data();
  access->format_ = buffer->format;
  access->key_fields_ = buffer->format->key_fields();
  return kPxSuccess;
}

inline PXResult Engine::PXTblToNext(TableHandle table) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  return t->rows->SeekNext() ? kPxSuccess : kPxNoCurrentRecord;
}

inline PXResult Engine::PXRecFetch(TableHandle table, RecordHandle record) {
  Buffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  return FetchCurrent(*buffer) ? kPxSuccess : kPxNoCurrentRecord;
}

inline bool Engine::FetchCurrent(Buffer& buffer) {
  KeyedTable& rows = *buffer.rows;
  if (!rows.CopyCurrent(buffer.image.data())) return false;
  buffer.stored = &rows.layout();
  buffer.key_as_fetched = true;
  buffer.fetched = *rows.current();
  return true;
}

inline PXResult Engine::PXWalkAccess(TableHandle table, RecordHandle record, Walk* walk) {
  Buffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  if (walk == nullptr) return kPxInvalidArgument;
  walk->buffer_ = buffer;
  walk->rows_ = buffer->rows;
  return kPxSuccess;
}

inline PXResult Engine::PXReadWalkAccess(TableHandle table, ReadWalk* walk) {
  Table* t = FindAttached(table);
  if (t == nullptr) return kPxInvalidHandle;
  if (walk == nullptr) return kPxInvalidArgument;
  walk->rows_ = t->rows.get();
  walk->texts_ = &t->rows->texts();
  walk->record_ = nullptr;
  return kPxSuccess;
}

inline PXResult Engine::PXRewriteWalkAccess(TableHandle table, RewriteWalk* walk) {
  return PXReadWalkAccess(table, walk);
}

inline bool Engine::Walk::Fetch() {
  return FetchCurrent(*buffer_);
}

inline PXResult Engine::PXRecFetchAhead(TableHandle table, RecordHandle record, int distance) {
  Buffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  if (distance < 0) return kPxInvalidArgument;
  KeyedTable& rows = *buffer->rows;
  if (!rows.CopyAhead(static_cast<size_t>(distance), buffer->image.data())) {
    return kPxNoCurrentRecord;
  }
  buffer->stored = &rows.layout();
  buffer->key_as_fetched = false;  // not the current record (but for a distance of 0)
  return kPxSuccess;
}

inline PXResult Engine::PXKeyPrefetch(TableHandle table, RecordHandle record) {
  Buffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  KeyedTable& rows = *buffer->rows;
  if (buffer->stored == &rows.layout()) {
    rows.PrefetchStoredKey(buffer->image.data());
    return kPxSuccess;
  }
  if (buffer->stored != nullptr) Unfold(*buffer);
  rows.PrefetchKey(buffer->record.data());
  return kPxSuccess;
}

inline PXResult Engine::PXRecStore(TableHandle table, RecordHandle record) {
  Buffer* buffer = FindBufferOf(table, record);
  if (buffer == nullptr) return kPxInvalidHandle;
  KeyedTable& rows = *buffer->rows;
  if (buffer->stored == &rows.layout()) {  // filled in the form the records have now
    return rows.InsertStored(buffer->image.data()) ? kPxSuccess : kPxKeyViolation;
  }
  if (buffer->stored != nullptr) Unfold(*buffer);
  if (!rows.Insert(buffer->record.data())) return kPxKeyViolation;
  // The buffer holds the record as stored from now on, so that the fields of the next record go
  // straight into that form where they fit it, and its store copies them as they are.
  rows.CopyLast(buffer->image.data());
  buffer->stored = &rows.layout();
  buffer->key_as_fetched = false;
  return kPxSuccess;
}

inline PXResult Engine::PXRecRewrite(TableHandle table, RecordHandle record) {
  Buffer* buffer = FindBufferOf(table, record);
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
  Buffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr) return kPxInvalidArgument;
  if (f->is_text) return kPxWrongFieldType;
  if (field <= buffer->format->key_fields()) buffer->key_as_fetched = false;
  if (buffer->stored != nullptr) {
    if (buffer->stored->PutNumber(buffer->image.data(), field, value)) return kPxSuccess;
    Unfold(*buffer);
  }
  std::memcpy(buffer->record.data() + f->offset, &value, sizeof value);
  return kPxSuccess;
}

inline PXResult Engine::PXFldGetNum(RecordHandle record, int field, double* value) {
  Buffer* buffer = FindBuffer(record);
  if (buffer == nullptr) return kPxInvalidHandle;
  const RecordFormat::Field* f = FindField(*buffer, field);
  if (f == nullptr || value == nullptr) return kPxInvalidArgument;
  if (f->is_text) return kPxWrongFieldType;
  if (buffer->stored != nullptr) {
    *value = buffer->stored->Number(buffer->image.data(), field);
  } else {
    std::memcpy(value, buffer->record.data() + f->offset, sizeof *value);
  }
  return kPxSuccess;
}

}  // namespace zelk

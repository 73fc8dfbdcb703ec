#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tables/text_pool.h"

namespace zelk {

// How one record of a table is laid out: fields by number from 1, numbers as doubles, texts
// of a fixed width kept zero-padded, so that a record is one block of bytes.
class RecordFormat {
 public:
  struct Field {
    bool is_text = false;
    int width = 0;  // characters of a text field
    size_t offset = 0;
  };

  RecordFormat() = default;
  // `text_widths` holds one entry per field: 0 for a number, else the text's width.
  RecordFormat(const std::vector<int>& text_widths, int key_fields);

  int field_count() const { return static_cast<int>(fields_.size()); }
  int key_fields() const { return key_fields_; }
  size_t record_size() const { return record_size_; }
  const Field& field(int number) const { return fields_[number - 1]; }

  double GetNumber(const unsigned char* record, int number) const;
  void SetNumber(unsigned char* record, int number, double value) const;
  // The text without its padding.
  std::string_view GetText(const unsigned char* record, int number) const;
  // Cuts the text to the field's width and drops trailing blanks.
  void SetText(unsigned char* record, int number, std::string_view text) const;

  // Orders records by their first `fields` key fields: numbers by value, texts byte by byte.
  int CompareKeys(const unsigned char* a, const unsigned char* b, int fields) const;

 private:
  std::vector<Field> fields_;
  int key_fields_ = 0;
  size_t record_size_ = 0;
};

// An in-memory table with a unique primary key over its leading fields and one cursor.
// Records are appended to an arena in a packed form of their own: numbers as they are, each
// text in eight bytes, itself when short and otherwise as its number in the table's text pool. The
// key order is kept in a list of record numbers that is sorted only when a walk needs it, so stores
// in key order, and stores into a table that is never walked, stay cheap. A hash index over the
// keys answers "is this key taken?" and finds a record by its whole key without sorting.
class KeyedTable {
 public:
  explicit KeyedTable(RecordFormat format);

  const RecordFormat& format() const { return format_; }
  size_t size() const { return count_; }

  // Adds a copy of `record`. Returns false, and stores nothing, when its key is taken.
  // The cursor stays on the record it was on. Throws std::bad_alloc when memory runs out.
  bool Insert(const unsigned char* record);

  // Cursor moves. Each returns false, leaving the cursor where it was, when there is no such
  // record.
  bool SeekFirst();
  bool SeekNext();
  // The first record, in key order, whose first `fields` key fields equal those of `key`.
  bool SeekKey(const unsigned char* key, int fields);

  // Copies the current record into `out`; false when there is none.
  bool ReadCurrent(unsigned char* out) const;

  enum class RewriteResult { kDone, kNoCurrentRecord, kKeyChanged };
  // Replaces the current record by `record`, which must carry the same key; the cursor stays.
  RewriteResult RewriteCurrent(const unsigned char* record);

  // How well the hash index spreads the keys: for every indexed key, how many slots past its
  // home slot it sits. All zeros while the table has no index (stores in key order).
  struct IndexShape {
    size_t keys = 0;
    size_t total_distance = 0;
    size_t longest_distance = 0;
  };
  IndexShape index_shape() const;
  // How many times the key order has been sorted: stores out of key order cost one sort
  // before the next walk or search by a partial key, however many there were.
  size_t sorts() const { return sorts_; }
  // Bytes that one stored record takes in the arena.
  size_t stored_size() const { return stored_size_; }
  const TextPool& texts() const { return texts_; }

 private:
  // Where a field sits in the packed form.
  struct StoredField {
    bool is_text = false;
    size_t offset = 0;
  };

  // Records live in chunks of a fixed number of records, which never move: the arena grows
  // without copying, and without the moment of a doubled block that a growing vector has.
  static constexpr uint32_t kChunkShift = 12;
  static constexpr uint32_t kChunkRecords = uint32_t{1} << kChunkShift;
  unsigned char* RecordAt(uint32_t id) {
    return chunks_[id >> kChunkShift].get() + (id & (kChunkRecords - 1)) * stored_size_;
  }
  const unsigned char* RecordAt(uint32_t id) const {
    return chunks_[id >> kChunkShift].get() + (id & (kChunkRecords - 1)) * stored_size_;
  }

  // The text of field `number` of a record in the callers' form, without its padding.
  std::string_view RecordText(const unsigned char* record, int number) const;
  std::string_view StoredText(const unsigned char* stored, int number) const;
  // Packs `record` into `out`, adding its texts to the pool.
  void Pack(const unsigned char* record, unsigned char* out);
  // Packs the key fields of `record` into `out`; false when a key text is not in the pool,
  // so that no stored record can have this key.
  bool PackKey(const unsigned char* record, unsigned char* out) const;
  void Unpack(const unsigned char* stored, unsigned char* out) const;
  // Key order between two stored records, and between a stored record and one in the
  // callers' form, over the first `fields` key fields.
  int CompareStored(const unsigned char* a, const unsigned char* b, int fields) const;
  int CompareToRecord(const unsigned char* stored, const unsigned char* record, int fields) const;
  bool SameKey(const unsigned char* a, const unsigned char* b) const;
  uint64_t HashStored(const unsigned char* stored) const;

  // The record with the key of `packed_key`, through the hash index.
  // REQUIRES: indexed_.
  std::optional<uint32_t> FindIndexed(const unsigned char* packed_key) const;
  void AddToIndex(uint32_t id);
  void BuildIndex();
  void SortOrder();

  RecordFormat format_;
  std::vector<StoredField> stored_fields_;
  // Number fields that follow each other in both forms, copied as one block.
  struct NumberRun {
    size_t record_offset, stored_offset, length;
    int field_end;  // the field after the run's last
  };
  std::vector<NumberRun> number_runs_;
  std::vector<int> text_fields_;
  size_t stored_size_ = 0;
  TextPool texts_;
  std::vector<unsigned char> key_scratch_;  // a packed key being looked up
  std::vector<std::unique_ptr<unsigned char[]>> chunks_;
  // The record at `position` of the key order (or of the order of arrival, while not sorted_).
  uint32_t OrderAt(size_t position) const {
    return order_.empty() ? static_cast<uint32_t>(position) : order_[position];
  }

  uint32_t count_ = 0;  // records stored
  // Record numbers, in key order when `sorted_`. Empty until the first sort, while the order
  // is that of arrival: a table stored in key order, or never walked, needs no list.
  std::vector<uint32_t> order_;
  bool sorted_ = true;
  // The index: open addressing, a free slot 0. An entry holds the record number + 1 in its
  // low `index_bits_` bits (the index has more slots than records), and the top bits of the
  // key's hash in the rest, so that a search passes other keys' entries without reading their
  // records.
  uint32_t IdMask() const;
  uint32_t Tag(uint64_t hash) const;
  uint32_t IndexEntry(uint32_t id, uint64_t hash) const;
  uint32_t EntryId(uint32_t entry) const;
  std::vector<uint32_t> index_;
  int index_bits_ = 0;               // log2 of the index's size
  bool indexed_ = false;             // built on the first store that is not in key order
  std::optional<uint32_t> current_;  // the cursor's record number
  size_t current_position_ = 0;      // and its place in `order_`, kept while `sorted_`
  size_t sorts_ = 0;
};

}  // namespace zelk

#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bytes/small_copy.h"
#include "tables/hash_index.h"
#include "tables/key_hash.h"
#include "tables/record_format.h"
#include "tables/record_storage.h"
#include "tables/stored_layout.h"
#include "tables/text_pool.h"

namespace zelk {

// An in-memory table with a unique primary key over its leading fields and one cursor.
// Records are appended to its RecordStorage in their stored form (StoredLayout): each text in
// eight bytes, itself when short and otherwise as its number in the table's text pool; a number
// in four bytes, as a float, for as long as every value stored in its field is exactly a float,
// and in eight once one is not (the field then widens, once, in every record). The key order is
// kept in a list of record numbers that is sorted only when a walk needs it, so stores in key
// order, and stores into a table that is never walked, stay cheap. A HashIndex over the keys
// answers "is this key taken?" and finds a record by its whole key without sorting. Records
// handed in and out are in RecordFormat's callers' form.
class KeyedTable {
 public:
  explicit KeyedTable(RecordFormat format);
  KeyedTable(const KeyedTable&) = delete;
  KeyedTable& operator=(const KeyedTable&) = delete;

  const RecordFormat& format() const { return format_; }
  size_t size() const { return count_; }

  // Adds a copy of `record`. Returns false, and stores nothing, when its key is taken.
  // The cursor stays on the record it was on. Throws std::bad_alloc when memory runs out.
  bool Insert(const unsigned char* record);

  // A hint that a record with the key of `record` will soon be stored or looked up: starts
  // loading the slot of the hash index that the search will read, and the record named by the
  // slot of a key hinted some hints before, which has had time to arrive (HashIndex::Hint).
  // Changes nothing that a search, store or walk can see.
  void PrefetchKey(const unsigned char* record) const {
    uint64_t hash;
    if (index_.built() && HashRecordKey(record, &hash)) PrefetchHash(hash);
  }
  // PrefetchKey for the key whose hash is `hash`. REQUIRES: index_.built().
  void PrefetchHash(uint64_t hash) const {
    // Asked for here, not in a helper: a helper that only asks would count as free of effects,
    // and its calls be dropped.
    if (const std::optional<uint32_t> likely = index_.Hint(hash))
      __builtin_prefetch(RecordAt(*likely));
  }

  // Insert for a record in its stored form: adds a copy of `stored` as it is, with no packing.
  // REQUIRES: `stored` is in layout() and holds no text but its own or those of this table's
  // pool (a record filled through layout()).
  bool InsertStored(const unsigned char* stored);
  // Copies the record stored last, in its stored form, layout().size() bytes, into `out`.
  // REQUIRES: size() > 0.
  void CopyLast(unsigned char* out) const {
    bytes::CopySmall(out, RecordAt(count_ - 1), stored_size());
  }
  // PrefetchKey for a record in its stored form. REQUIRES: as for InsertStored.
  void PrefetchStoredKey(const unsigned char* stored) const {
    if (index_.built()) PrefetchHash(HashStored(stored));
  }

  // A hint that the table will hold about `records` records: the hash index, when it is made or
  // grows, takes that many at once. Throws std::bad_alloc when memory runs out.
  void Reserve(size_t records);

  // Cursor moves. Each returns false, leaving the cursor where it was, when there is no such
  // record.
  bool SeekFirst();
  bool SeekNext() {
    SortOrder();
    if (!current_ || current_position_ + 1 >= count_) return false;
    current_ = OrderAt(++current_position_);
    return true;
  }
  // The first record, in key order, whose first `fields` key fields equal those of `key`.
  bool SeekKey(const unsigned char* key, int fields);

  // The layout of the records as they are stored now; it stays valid for the table's life.
  const StoredLayout& layout() const { return *layout_; }
  // Copies the current record in its stored form, layout().size() bytes, into `out`; false
  // when there is none.
  bool CopyCurrent(unsigned char* out) const {
    if (!current_) return false;
    bytes::CopySmall(out, RecordAt(*current_), stored_size());
    return true;
  }
  // The record `distance` places after the current one in key order, in its stored form, in
  // place: valid until the table changes. nullptr when there is none.
  const unsigned char* StoredAhead(size_t distance) {
    SortOrder();
    if (!current_ || distance >= count_ - current_position_) return nullptr;
    return RecordAt(OrderAt(current_position_ + distance));
  }
  // Replaces the fields after the key of the current record by those of `stored`; false when
  // there is no current record.
  // REQUIRES: `stored` is in layout(), carries the current record's key bit for bit and holds
  // no text but its own or those of this table's pool (a copy of the current record whose
  // fields after the key have been changed through layout()).
  bool RewriteCurrentStored(const unsigned char* stored) {
    if (!current_) return false;
    bytes::CopySmall(RecordAt(*current_) + key_size_, stored + key_size_,
                     stored_size() - key_size_);
    return true;
  }
  // The current record in its stored form, in place: valid until the table changes.
  // REQUIRES: there is a current record.
  const unsigned char* CurrentStored() const { return RecordAt(*current_); }
  // The number of the current record, the same for as long as the cursor stays on it.
  std::optional<uint32_t> current() const { return current_; }

  // Sets the number fields from `first` on of the current record to `values`, in place, as
  // RewriteCurrentValues of the record with those fields set would: a field that keeps floats
  // widens when its value is not one, and memory that runs out while it does leaves the record
  // as it was. False when there is no current record.
  // REQUIRES: those fields are numbers after the key.
  bool RewriteCurrentNumbers(int first, std::span<const double> values) {
    if (!current_) return false;
    if (!layout_->PutNumbersWhole(RecordAt(*current_), first, values)) {
      RewriteWidening(first, values);
    }
    return true;
  }

  enum class RewriteResult { kDone, kNoCurrentRecord, kKeyChanged };
  // Replaces the current record by `record`, which must carry the same key; the cursor stays.
  RewriteResult RewriteCurrent(const unsigned char* record);
  // Replaces the fields after the key of the current record by those of `record`, whose key
  // fields are not looked at; false when there is no current record.
  // REQUIRES: `record` carries the current record's key, bit for bit (read from it, no key field
  // changed since).
  bool RewriteCurrentValues(const unsigned char* record) {
    if (!current_) return false;
    // Packed aside first, so that a field that must widen, and memory that runs out while it
    // does, leave the record as it was.
    if (!PackValues(record, key_scratch_.data())) {
      WidenFor(record, format_.key_fields() + 1);
      PackValues(record, key_scratch_.data());
    }
    bytes::CopySmall(RecordAt(*current_) + key_size_, key_scratch_.data() + key_size_,
                     stored_size() - key_size_);
    return true;
  }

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
  // Bytes that one stored record takes.
  size_t stored_size() const { return storage_.record_size(); }
  const TextPool& texts() const { return texts_; }

 private:
  unsigned char* RecordAt(uint32_t id) { return storage_.At(id); }
  const unsigned char* RecordAt(uint32_t id) const { return storage_.At(id); }

  using StoredField = StoredLayout::Place;
  using NumberPlace = StoredLayout::NumberPlace;
  using NumberPlaces = StoredLayout::NumberPlaces;
  using TextPlace = StoredLayout::TextPlace;
  // Takes `fields` as the stored fields, with offsets, sizes and places from their widths, and
  // a new layout. Throws std::bad_alloc, leaving the table as it was, when memory runs out.
  void Lay(std::vector<StoredField> fields);
  NumberPlaces PlacesFrom(const std::vector<StoredField>& fields, int first_field) const;
  double StoredNumber(const unsigned char* stored, int number) const {
    return layout().Number(stored, number);
  }
  // Widens every narrow field from `first_field` on that cannot hold its value in `record`,
  // moving the stored records to the new form. Throws std::bad_alloc, leaving the table as it
  // was, when memory runs out.
  void WidenFor(const unsigned char* record, int first_field);
  // RewriteCurrentNumbers for values that a field cannot hold as it is stored now.
  void RewriteWidening(int first, std::span<const double> values);

  std::string_view StoredText(const unsigned char* stored, int number) const {
    return layout().TextIn(stored, number, texts_);
  }
  // Packs `record` into `out`, adding its texts to the pool: all fields, or those after the key.
  // Returns false, having added no text, when a narrow field cannot hold its value; `out` is
  // then left part written.
  inline bool Pack(const unsigned char* record, unsigned char* out);
  bool PackValues(const unsigned char* record, unsigned char* out);
  bool PackNumbers(const NumberPlaces& places, const unsigned char* record,
                   unsigned char* out) const;
  void PackText(const unsigned char* record, int number, unsigned char* out);
  // Pack, PackKey, AfterLast and FindIndexed are defined in line in keyed_table.cpp, the only
  // file that calls them, so that a store takes them in line.
  // Packs the key fields of `record` into `out`, and sets `hash` to that of the packed key;
  // false when a key text is not in the pool or a key number is no float where the field keeps
  // floats, so that no stored record can have this key.
  inline bool PackKey(const unsigned char* record, unsigned char* out, uint64_t* hash) const;
  void Unpack(const unsigned char* stored, unsigned char* out) const;
  // Key order between two stored records, and between a stored record and one in the
  // callers' form, over the first `fields` key fields.
  int CompareStored(const unsigned char* a, const unsigned char* b, int fields) const;
  int CompareToRecord(const unsigned char* stored, const unsigned char* record, int fields) const;
  bool SameKey(const unsigned char* a, const unsigned char* b) const;
  uint64_t HashStored(const unsigned char* stored) const;
  // The hash that the key of `record`, in the callers' form, has once stored; false when a key
  // text is not in the pool.
  bool HashRecordKey(const unsigned char* record, uint64_t* hash) const;
  // The slot of a text that is kept in the pool, `text` being longer than a slot holds; false
  // when the pool does not have it.
  bool PooledSlot(std::string_view text, unsigned char* slot) const;
  // The top 32 bits of an integer whose order is that of the first key field: for a number its
  // bits turned so that integer order is value order (the two zeros alike, NaN above all), for a
  // text its first four bytes. Records whose prefixes differ are in the order of their prefixes.
  uint32_t OrderPrefix(const unsigned char* stored) const;
  // Whether `record` comes after the last record stored, while the table is in key order.
  inline bool AfterLast(const unsigned char* record) const;
  inline bool StoredAfterLast(const unsigned char* stored) const;

  // The record with the key of `packed_key`, whose hash is `hash`, through the hash index.
  // REQUIRES: index_.built().
  inline std::optional<uint32_t> FindIndexed(const unsigned char* packed_key, uint64_t hash) const;
  // The slot of the index that names the record with the key of `packed_key`, whose hash is
  // `hash`, with `*found` set; or the free slot where the search ended (HashIndex::Probe).
  // REQUIRES: index_.built().
  inline size_t ProbeIndex(const unsigned char* packed_key, uint64_t hash, bool* found) const;
  // Adds record `id`, whose key's hash is `hash`, to the index, at `free_slot` when that is
  // where a search for its key ended since the index last changed; or makes the index again,
  // bigger, when it is full.
  void AddToIndex(uint32_t id, uint64_t hash, std::optional<size_t> free_slot = std::nullopt);
  // Makes the index, or makes it again, with every record in it.
  void BuildIndex();
  void SortOrder() {
    if (!sorted_) Sort();
  }
  void Sort();

  RecordFormat format_;
  std::vector<int> text_fields_;            // numbers of the text fields, in order
  std::vector<int> value_text_fields_;      // and of those after the key
  std::vector<StoredField> stored_fields_;  // by field number - 1
  // The key fields, in order, with their places in the callers' form and in a stored record:
  // what packing and hashing a key reads, in one place.
  struct KeyPlace {
    uint32_t cell;    // of a number's value, or of a text's characters
    uint32_t length;  // of a text's length byte
    uint16_t stored;
    bool is_text, narrow;
  };
  std::vector<KeyPlace> key_places_;
  // The number in key field `key` of the stored record `stored`. REQUIRES: !key.is_text.
  static double StoredKeyNumber(const unsigned char* stored, const KeyPlace& key) {
    return table_internal::StoredNumberAt(stored + key.stored, key.narrow);
  }
  static std::string_view TextAt(const unsigned char* record, const KeyPlace& key) {
    return std::string_view(reinterpret_cast<const char*>(record + key.cell), record[key.length]);
  }
  NumberPlaces all_numbers_, value_numbers_;  // of all number fields, and of those after the key
  // Every layout the records have had, the last one theirs now.
  std::vector<std::unique_ptr<const StoredLayout>> layouts_;
  const StoredLayout* layout_ = nullptr;  // the last of them, read on every fetch and store
  size_t key_size_ = 0;                   // bytes of the key's fields in a stored record
  TextPool texts_;
  std::vector<unsigned char> key_scratch_;  // a packed key being looked up, or a rewrite's record
  bool has_values_ = false;                 // fields after the key
  RecordStorage storage_;
  // The record at `position` of the key order (or of the order of arrival, while not sorted_).
  uint32_t OrderAt(size_t position) const {
    return order_.empty() ? static_cast<uint32_t>(position) : order_[position];
  }

  uint32_t count_ = 0;  // records stored
  // Record numbers, in key order when `sorted_`. Empty until the first sort, while the order
  // is that of arrival: a table stored in key order, or never walked, needs no list.
  std::vector<uint32_t> order_;
  bool sorted_ = true;
  // Built on the first store that is not in key order.
  HashIndex index_;
  size_t reserved_ = 0;              // records that the index is to hold at least
  std::optional<uint32_t> current_;  // the cursor's record number
  size_t current_position_ = 0;      // and its place in `order_`, kept while `sorted_`
  size_t sorts_ = 0;
};

// In line where a store or a key hint calls it for every QSO.
inline uint64_t KeyedTable::HashStored(const unsigned char* stored) const {
  uint64_t sum = 0;
  for (const KeyPlace& key : key_places_) {
    const unsigned char* place = stored + key.stored;
    uint64_t cell;
    if (key.is_text) {  // equal texts have equal slots
      std::memcpy(&cell, place, sizeof cell);
    } else {
      cell = table_internal::NumberCell(table_internal::StoredNumberAt(place, key.narrow));
    }
    sum = table_internal::AddToKeyHash(sum, cell);
  }
  return table_internal::SpreadBits(sum);
}

// In line where a key hint calls it for every QSO.
inline bool KeyedTable::HashRecordKey(const unsigned char* record, uint64_t* hash) const {
  uint64_t sum = 0;
  for (const KeyPlace& key : key_places_) {
    uint64_t cell;
    if (!key.is_text) {
      double value;
      std::memcpy(&value, record + key.cell, sizeof value);
      cell = table_internal::NumberCell(value);
    } else if (record[key.length] <= table_internal::kInlineText) {
      std::memcpy(&cell, record + key.cell, sizeof cell);  // a text area holds at least eight bytes
    } else {
      unsigned char slot[table_internal::kTextSlot];
      if (!PooledSlot(TextAt(record, key), slot)) return false;
      std::memcpy(&cell, slot, sizeof cell);
    }
    sum = table_internal::AddToKeyHash(sum, cell);
  }
  *hash = table_internal::SpreadBits(sum);
  return true;
}

}  // namespace zelk

#include "tables/keyed_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace zelk {

namespace {

using bytes::NarrowNumber;
using table_internal::AddToKeyHash;
using table_internal::CompareNumbers;
using table_internal::IsPooled;
using table_internal::kInlineText;
using table_internal::kTextSlot;
using table_internal::NumberCell;
using table_internal::PutPooled;

bool IsFloat(double value) {
  uint64_t mismatch = 0;
  NarrowNumber(value, &mismatch);
  return mismatch == 0;
}

}  // namespace

KeyedTable::KeyedTable(RecordFormat format) : format_(std::move(format)) {
  std::vector<StoredField> fields(static_cast<size_t>(format_.field_count()));
  for (int number = 1; number <= format_.field_count(); ++number) {
    const bool is_text = format_.field(number).is_text;
    fields[number - 1].narrow = !is_text;  // every number a float until one is not
    fields[number - 1].is_text = is_text;
    if (!is_text) continue;
    text_fields_.push_back(number);
    if (number > format_.key_fields()) value_text_fields_.push_back(number);
  }
  Lay(std::move(fields));
  storage_ = RecordStorage(layout_->size());
  key_scratch_.resize(format_.block_size());  // as big as the widest stored form
  has_values_ = format_.key_fields() < format_.field_count();
}

void KeyedTable::Lay(std::vector<StoredField> fields) {
  // All that the new layout needs is made first and taken on only once it is all had, so that
  // running out of memory part way leaves the table as it was.
  size_t offset = 0, key_size = 0;
  for (int number = 1; number <= format_.field_count(); ++number) {
    StoredField& field = fields[number - 1];
    field.offset = static_cast<uint16_t>(offset);
    offset += field.narrow ? sizeof(float) : RecordFormat::kCellSize;
    if (number == format_.key_fields()) key_size = offset;
  }
  std::vector<KeyPlace> key_places;
  for (int number = 1; number <= format_.key_fields(); ++number) {
    const RecordFormat::Field& field = format_.field(number);
    const StoredField& stored = fields[number - 1];
    key_places.push_back({static_cast<uint32_t>(field.offset),
                          static_cast<uint32_t>(field.offset + field.area - 1), stored.offset,
                          stored.is_text, stored.narrow});
  }
  NumberPlaces all_numbers = PlacesFrom(fields, 1);
  NumberPlaces value_numbers = PlacesFrom(fields, format_.key_fields() + 1);
  auto layout = std::make_unique<const StoredLayout>(format_, fields);
  layouts_.reserve(layouts_.size() + 1);
  // Nothing from here on throws.
  stored_fields_ = std::move(fields);
  key_size_ = key_size;
  key_places_ = std::move(key_places);
  all_numbers_ = std::move(all_numbers);
  value_numbers_ = std::move(value_numbers);
  layout_ = layout.get();
  layouts_.push_back(std::move(layout));
}

KeyedTable::NumberPlaces KeyedTable::PlacesFrom(const std::vector<StoredField>& fields,
                                                int first_field) const {
  NumberPlaces places;
  for (int number = first_field; number <= format_.field_count(); ++number) {
    if (format_.field(number).is_text) continue;
    const StoredField& field = fields[number - 1];
    (field.narrow ? places.narrow : places.wide)
        .push_back({static_cast<uint32_t>(field.offset),
                    static_cast<uint32_t>(RecordFormat::CellOffset(number))});
  }
  return places;
}

void KeyedTable::WidenFor(const unsigned char* record, int first_field) {
  std::vector<StoredField> fields = stored_fields_;
  size_t size = 0;
  for (int number = 1; number <= format_.field_count(); ++number) {
    StoredField& field = fields[number - 1];
    if (number >= first_field && field.narrow && !IsFloat(format_.GetNumber(record, number))) {
      field.narrow = false;
    }
    size += field.narrow ? sizeof(float) : RecordFormat::kCellSize;
  }
  // Every new chunk is had before a record moves: running out of memory changes nothing. They
  // hold a place for the record being stored, too.
  RecordStorage widened = RecordStorage::WithRoomFor(size, count_, index_.built());
  const std::vector<StoredField> old_fields = stored_fields_;
  Lay(std::move(fields));
  for (uint32_t id = 0; id < count_; ++id) {
    const unsigned char* from = storage_.At(id);
    unsigned char* to = widened.At(id);
    for (size_t i = 0; i < stored_fields_.size(); ++i) {
      const StoredField& was = old_fields[i];
      const StoredField& is = stored_fields_[i];
      if (was.narrow && !is.narrow) {
        const double wide = table_internal::StoredNumberAt(from + was.offset, true);
        std::memcpy(to + is.offset, &wide, sizeof wide);
      } else {
        std::memcpy(to + is.offset, from + was.offset,
                    was.narrow ? sizeof(float) : RecordFormat::kCellSize);
      }
    }
    storage_.GiveBackChunkAfter(id);
  }
  storage_ = std::move(widened);
}

void KeyedTable::PackText(const unsigned char* record, int number, unsigned char* out) {
  std::string_view text = format_.GetText(record, number);
  unsigned char* slot = out + stored_fields_[number - 1].offset;
  if (text.size() <= kInlineText) {
    // A text area holds at least eight bytes, zero after the text.
    std::memcpy(slot, text.data(), kTextSlot);
  } else {
    PutPooled(slot, texts_.Add(text));
  }
}

bool KeyedTable::PackNumbers(const NumberPlaces& places, const unsigned char* record,
                             unsigned char* out) const {
  for (const NumberPlace& place : places.wide) {
    std::memcpy(out + place.stored, record + place.cell, RecordFormat::kCellSize);
  }
  uint64_t mismatch = 0;
  for (const NumberPlace& place : places.narrow) {
    double value;
    std::memcpy(&value, record + place.cell, sizeof value);
    const float narrow = NarrowNumber(value, &mismatch);
    std::memcpy(out + place.stored, &narrow, sizeof narrow);
  }
  return mismatch == 0;
}

inline bool KeyedTable::Pack(const unsigned char* record, unsigned char* out) {
  if (!PackNumbers(all_numbers_, record, out)) return false;
  for (int number : text_fields_) PackText(record, number, out);
  return true;
}

bool KeyedTable::PackValues(const unsigned char* record, unsigned char* out) {
  if (!PackNumbers(value_numbers_, record, out)) return false;
  for (int number : value_text_fields_) PackText(record, number, out);
  return true;
}

inline bool KeyedTable::PackKey(const unsigned char* record, unsigned char* out,
                                uint64_t* hash) const {
  uint64_t sum = 0;
  for (const KeyPlace& key : key_places_) {
    unsigned char* slot = out + key.stored;
    if (!key.is_text) {
      double value;
      std::memcpy(&value, record + key.cell, sizeof value);
      // The hash of a stored float widened again: the same value, so the same cell.
      sum = AddToKeyHash(sum, NumberCell(value));
      if (!key.narrow) {
        std::memcpy(slot, &value, sizeof value);
        continue;
      }
      uint64_t mismatch = 0;
      const float narrow = NarrowNumber(value, &mismatch);
      // Every value stored in the field is a float, and none a NaN: no record has this one.
      if (mismatch != 0) return false;
      std::memcpy(slot, &narrow, sizeof narrow);
      continue;
    }
    if (record[key.length] <= kInlineText) {
      std::memcpy(slot, record + key.cell, kTextSlot);  // a text area holds at least eight bytes
    } else if (!PooledSlot(TextAt(record, key), slot)) {
      return false;
    }
    uint64_t cell;
    std::memcpy(&cell, slot, sizeof cell);
    sum = AddToKeyHash(sum, cell);
  }
  *hash = table_internal::SpreadBits(sum);
  return true;
}

bool KeyedTable::PooledSlot(std::string_view text, unsigned char* slot) const {
  std::optional<uint32_t> pooled = texts_.Find(text);
  if (!pooled) return false;
  PutPooled(slot, *pooled);
  return true;
}

void KeyedTable::Unpack(const unsigned char* stored, unsigned char* out) const {
  layout_->Unpack(stored, out, texts_);
}

// Texts compare as their zero-padded bytes would: byte by byte as unsigned, a text before any
// longer one that it begins.
int KeyedTable::CompareStored(const unsigned char* a, const unsigned char* b, int fields) const {
  for (int number = 1; number <= fields; ++number) {
    const size_t offset = stored_fields_[number - 1].offset;
    int order;
    if (format_.field(number).is_text) {
      const unsigned char* x = a + offset;
      const unsigned char* y = b + offset;
      if (std::memcmp(x, y, kTextSlot) == 0) {
        order = 0;
      } else if (!IsPooled(x) && !IsPooled(y)) {
        order = std::memcmp(x, y, kTextSlot);  // zero-padded, as the texts compare
      } else {
        order = StoredText(a, number).compare(StoredText(b, number));
      }
    } else {
      order = CompareNumbers(StoredNumber(a, number), StoredNumber(b, number));
    }
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

int KeyedTable::CompareToRecord(const unsigned char* stored, const unsigned char* record,
                                int fields) const {
  for (int number = 1; number <= fields; ++number) {
    int order =
        format_.field(number).is_text
            ? StoredText(stored, number).compare(format_.GetText(record, number))
            : CompareNumbers(StoredNumber(stored, number), format_.GetNumber(record, number));
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

bool KeyedTable::SameKey(const unsigned char* a, const unsigned char* b) const {
  for (int number = 1; number <= format_.key_fields(); ++number) {
    const StoredField& field = stored_fields_[number - 1];
    // Equal texts, and equal numbers but for -0 and NaNs, have equal bytes.
    if (field.narrow) {
      uint32_t x, y;
      std::memcpy(&x, a + field.offset, sizeof x);
      std::memcpy(&y, b + field.offset, sizeof y);
      if (x == y) continue;
    } else {
      uint64_t x, y;
      std::memcpy(&x, a + field.offset, sizeof x);
      std::memcpy(&y, b + field.offset, sizeof y);
      if (x == y) continue;
    }
    if (format_.field(number).is_text ||
        CompareNumbers(StoredNumber(a, number), StoredNumber(b, number)) != 0) {
      return false;
    }
  }
  return true;
}

inline bool KeyedTable::AfterLast(const unsigned char* record) const {
  if (count_ == 0) return true;
  const unsigned char* last = RecordAt(OrderAt(count_ - 1));
  if (!format_.field(1).is_text) {  // most often the first field decides
    double a = StoredNumber(last, 1), b = format_.GetNumber(record, 1);
    if (a < b) return true;
    if (b < a) return false;
  }
  return CompareToRecord(last, record, format_.key_fields()) < 0;
}

bool KeyedTable::Insert(const unsigned char* record) {
  const uint32_t id = count_;
  if (id == storage_.capacity()) storage_.Grow(index_.built());  // room had stays
  std::optional<uint64_t> hash;  // of the key, when it is known to be packed as it will be stored
  std::optional<size_t> free_slot;  // of the index, where the search for that key ended
  if (!sorted_ || !AfterLast(record)) {
    if (!index_.built()) BuildIndex();
    // The key is packed for the search straight into the free place, where it stays when it is
    // not taken.
    if (uint64_t packed_hash; PackKey(record, RecordAt(id), &packed_hash)) {
      hash = packed_hash;
      bool found;
      free_slot = ProbeIndex(RecordAt(id), packed_hash, &found);
      if (found) return false;
    }
    sorted_ = false;
  }
  bool packed;
  if (hash) {  // the key is packed already
    packed = !has_values_ || PackValues(record, RecordAt(id));
  } else {
    packed = Pack(record, RecordAt(id));
  }
  if (!packed) {
    WidenFor(record, 1);
    Pack(record, RecordAt(id));
  }
  if (!order_.empty()) order_.push_back(id);
  ++count_;
  if (index_.built()) AddToIndex(id, hash ? *hash : HashStored(RecordAt(id)), free_slot);
  return true;
}

// Whether `stored`, a record in layout(), comes after the last record stored, while the table is
// in key order.
inline bool KeyedTable::StoredAfterLast(const unsigned char* stored) const {
  if (count_ == 0) return true;
  const unsigned char* last = RecordAt(OrderAt(count_ - 1));
  if (const KeyPlace& first = key_places_[0]; !first.is_text) {  // most often it decides
    const double a = StoredKeyNumber(last, first), b = StoredKeyNumber(stored, first);
    if (a < b) return true;
    if (b < a) return false;
  }
  return CompareStored(last, stored, format_.key_fields()) < 0;
}

bool KeyedTable::InsertStored(const unsigned char* stored) {
  const uint32_t id = count_;
  if (id == storage_.capacity()) storage_.Grow(index_.built());
  std::optional<uint64_t> hash;
  std::optional<size_t> free_slot;
  if (!sorted_ || !StoredAfterLast(stored)) {
    if (!index_.built()) BuildIndex();
    hash = HashStored(stored);
    bool found;
    free_slot = ProbeIndex(stored, *hash, &found);
    if (found) return false;
    sorted_ = false;
  }
  bytes::CopySmall(RecordAt(id), stored, stored_size());
  if (!order_.empty()) order_.push_back(id);
  ++count_;
  if (index_.built()) AddToIndex(id, hash ? *hash : HashStored(stored), free_slot);
  return true;
}

inline size_t KeyedTable::ProbeIndex(const unsigned char* packed_key, uint64_t hash,
                                     bool* found) const {
  // Only a record whose entry has the key's tag is looked at.
  return index_.Probe(
      hash, [&](uint32_t id) { return SameKey(packed_key, RecordAt(id)); }, found);
}

inline std::optional<uint32_t> KeyedTable::FindIndexed(const unsigned char* packed_key,
                                                       uint64_t hash) const {
  bool found;
  const size_t slot = ProbeIndex(packed_key, hash, &found);
  if (!found) return std::nullopt;
  return index_.IdAt(slot);
}

void KeyedTable::AddToIndex(uint32_t id, uint64_t hash, std::optional<size_t> free_slot) {
  if (index_.Full(count_)) {
    BuildIndex();  // grows the index and takes in every record, `id` included
    return;
  }
  index_.Put(id, hash, free_slot);
}

void KeyedTable::Reserve(size_t records) {
  reserved_ = std::min<size_t>(records, UINT32_MAX / 2);
  if (index_.built() && index_.Full(reserved_)) BuildIndex();
}

void KeyedTable::BuildIndex() {
  index_.Reset(count_, reserved_);  // when memory runs out, the table stays as it was
  // In batches: the hashes of a batch first, with the slots they go to asked for ahead, so
  // that the reads of the slots overlap instead of waiting one after the other.
  constexpr uint32_t kBatch = 16;
  uint64_t hashes[kBatch];
  const uint32_t count = count_;
  for (uint32_t first = 0; first < count; first += kBatch) {
    uint32_t batch = std::min(kBatch, count - first);
    for (uint32_t k = 0; k < batch; ++k) {
      hashes[k] = HashStored(RecordAt(first + k));
      index_.PrefetchForPut(hashes[k]);
    }
    for (uint32_t k = 0; k < batch; ++k) index_.Put(first + k, hashes[k]);
  }
}

uint32_t KeyedTable::OrderPrefix(const unsigned char* stored) const {
  if (format_.field(1).is_text) {
    const std::string_view text = StoredText(stored, 1);
    uint32_t prefix = 0;
    for (size_t i = 0; i < sizeof prefix; ++i) {
      prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return prefix;
  }
  const double value = StoredNumber(stored, 1);
  if (std::isnan(value)) return std::numeric_limits<uint32_t>::max();
  // Adding a zero makes -0 into +0. Negative values turn over, so that the larger magnitude
  // comes first; positive ones go above them all.
  if (stored_fields_[0].narrow) {
    const auto bits = std::bit_cast<uint32_t>(static_cast<float>(value) + 0.0f);
    return bits >> 31 != 0 ? ~bits : bits | uint32_t{1} << 31;
  }
  const auto bits = std::bit_cast<uint64_t>(value + 0.0);
  return static_cast<uint32_t>((bits >> 63 != 0 ? ~bits : bits | uint64_t{1} << 63) >> 32);
}

void KeyedTable::Sort() {
  ++sorts_;
  // The records by their order prefixes first, each one's number beside it, in one array of
  // integers; then only records that share a prefix are compared field by field. Most
  // comparisons are so of two integers next to each other, not of two records anywhere in the
  // arena.
  std::vector<uint64_t> prefixed(count_);
  for (uint32_t id = 0; id < count_; ++id) {
    prefixed[id] = uint64_t{OrderPrefix(RecordAt(id))} << 32 | id;
  }
  std::sort(prefixed.begin(), prefixed.end());
  order_.resize(count_);
  for (size_t first = 0; first < count_;) {
    size_t last = first + 1;
    while (last < count_ && prefixed[last] >> 32 == prefixed[first] >> 32) ++last;
    for (size_t position = first; position < last; ++position) {
      order_[position] = static_cast<uint32_t>(prefixed[position]);
    }
    if (last - first > 1) {
      std::sort(order_.begin() + static_cast<ptrdiff_t>(first),
                order_.begin() + static_cast<ptrdiff_t>(last), [this](uint32_t a, uint32_t b) {
                  return CompareStored(RecordAt(a), RecordAt(b), format_.key_fields()) < 0;
                });
    }
    first = last;
  }
  sorted_ = true;
  if (current_) {
    current_position_ =
        static_cast<size_t>(std::find(order_.begin(), order_.end(), *current_) - order_.begin());
  }
}

bool KeyedTable::SeekFirst() {
  if (count_ == 0) return false;
  SortOrder();
  current_ = OrderAt(0);
  current_position_ = 0;
  return true;
}

bool KeyedTable::SeekKey(const unsigned char* key, int fields) {
  if (!sorted_ && fields == format_.key_fields()) {
    // A whole key names at most one record, which the index finds without sorting; the
    // position in key order is found when a walk goes on from it.
    uint64_t hash;
    if (!PackKey(key, key_scratch_.data(), &hash)) return false;
    std::optional<uint32_t> id = FindIndexed(key_scratch_.data(), hash);
    if (!id) return false;
    current_ = id;
    return true;
  }
  SortOrder();
  size_t low = 0, high = count_;  // the first position whose record is not below `key`
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (CompareToRecord(RecordAt(OrderAt(middle)), key, fields) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == count_ || CompareToRecord(RecordAt(OrderAt(low)), key, fields) != 0) return false;
  current_ = OrderAt(low);
  current_position_ = low;
  return true;
}

KeyedTable::IndexShape KeyedTable::index_shape() const {
  IndexShape shape;
  const size_t mask = index_.size() - 1;
  for (size_t slot = 0; slot < index_.size(); ++slot) {
    if (!index_.Taken(slot)) continue;
    const size_t distance =
        (slot - index_.HomeSlot(HashStored(RecordAt(index_.IdAt(slot))))) & mask;
    ++shape.keys;
    shape.total_distance += distance;
    shape.longest_distance = std::max(shape.longest_distance, distance);
  }
  return shape;
}

void KeyedTable::RewriteWidening(int first, std::span<const double> values) {
  std::vector<unsigned char> record(format_.record_size());
  Unpack(RecordAt(*current_), record.data());
  std::memcpy(record.data() + RecordFormat::CellOffset(first), values.data(), values.size_bytes());
  RewriteCurrentValues(record.data());
}

KeyedTable::RewriteResult KeyedTable::RewriteCurrent(const unsigned char* record) {
  if (!current_) return RewriteResult::kNoCurrentRecord;
  if (CompareToRecord(RecordAt(*current_), record, format_.key_fields()) != 0) {
    return RewriteResult::kKeyChanged;
  }
  // Packed aside first, as RewriteCurrentValues does.
  if (!Pack(record, key_scratch_.data())) {
    WidenFor(record, 1);
    Pack(record, key_scratch_.data());
  }
  bytes::CopySmall(RecordAt(*current_), key_scratch_.data(), stored_size());
  return RewriteResult::kDone;
}

}  // namespace zelk

#include "tables/keyed_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelk {

namespace {

// A total order on doubles: by value, with -0 equal to 0 and every NaN after every number.
int CompareNumbers(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  bool a_nan = std::isnan(a), b_nan = std::isnan(b);
  return static_cast<int>(a_nan) - static_cast<int>(b_nan);
}

// A text in a stored record takes eight bytes: a text of up to seven characters stands there
// itself, zero-padded; a longer one is its number in the text pool, marked by a last byte of
// 0xFF. Either way a text has exactly one form, so equal texts have equal bytes.
constexpr size_t kTextSlot = 8;
constexpr size_t kInlineText = kTextSlot - 1;
constexpr unsigned char kPooledMark = 0xFF;

bool IsPooled(const unsigned char* slot) {
  return slot[kTextSlot - 1] == kPooledMark;
}

void PutPooled(unsigned char* slot, uint32_t number) {
  std::memset(slot, 0, kTextSlot);
  std::memcpy(slot, &number, sizeof number);
  slot[kTextSlot - 1] = kPooledMark;
}

// Writes `text` into `slot` when it is short enough; false otherwise.
bool PutInline(unsigned char* slot, std::string_view text) {
  if (text.size() > kInlineText) return false;
  std::memset(slot, 0, kTextSlot);
  std::memcpy(slot, text.data(), text.size());
  return true;
}

}  // namespace

RecordFormat::RecordFormat(const std::vector<int>& text_widths, int key_fields)
    : key_fields_(key_fields) {
  for (int width : text_widths) {
    Field field;
    field.is_text = width > 0;
    field.width = width;
    field.offset = record_size_;
    record_size_ += field.is_text ? static_cast<size_t>(width) + 1 : sizeof(double);
    fields_.push_back(field);
  }
}

double RecordFormat::GetNumber(const unsigned char* record, int number) const {
  double value;
  std::memcpy(&value, record + field(number).offset, sizeof value);
  return value;
}

void RecordFormat::SetNumber(unsigned char* record, int number, double value) const {
  std::memcpy(record + field(number).offset, &value, sizeof value);
}

std::string_view RecordFormat::GetText(const unsigned char* record, int number) const {
  return std::string_view(reinterpret_cast<const char*>(record + field(number).offset));
}

void RecordFormat::SetText(unsigned char* record, int number, std::string_view text) const {
  const Field& f = field(number);
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  text = text.substr(0, static_cast<size_t>(f.width));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  unsigned char* out = record + f.offset;
  std::memset(out, 0, static_cast<size_t>(f.width) + 1);
  std::memcpy(out, text.data(), text.size());
}

int RecordFormat::CompareKeys(const unsigned char* a, const unsigned char* b, int fields) const {
  for (int number = 1; number <= fields; ++number) {
    const Field& f = field(number);
    int order = f.is_text ? std::memcmp(a + f.offset, b + f.offset, static_cast<size_t>(f.width))
                          : CompareNumbers(GetNumber(a, number), GetNumber(b, number));
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

KeyedTable::KeyedTable(RecordFormat format) : format_(std::move(format)) {
  for (int number = 1; number <= format_.field_count(); ++number) {
    StoredField stored;
    stored.is_text = format_.field(number).is_text;
    stored.offset = stored_size_;
    stored_size_ += stored.is_text ? kTextSlot : sizeof(double);
    stored_fields_.push_back(stored);
    if (stored.is_text) {
      text_fields_.push_back(number);
    } else if (!number_runs_.empty() && number_runs_.back().field_end == number) {
      number_runs_.back().length += sizeof(double);  // adjoins the run before in both forms
      ++number_runs_.back().field_end;
    } else {
      number_runs_.push_back(
          {format_.field(number).offset, stored.offset, sizeof(double), number + 1});
    }
  }
  key_scratch_.resize(stored_size_);
}

std::string_view KeyedTable::RecordText(const unsigned char* record, int number) const {
  const RecordFormat::Field& f = format_.field(number);
  const char* text = reinterpret_cast<const char*>(record + f.offset);
  const void* end = std::memchr(text, '\0', static_cast<size_t>(f.width));
  return std::string_view(
      text, end == nullptr ? static_cast<size_t>(f.width) : static_cast<const char*>(end) - text);
}

std::string_view KeyedTable::StoredText(const unsigned char* stored, int number) const {
  const unsigned char* slot = stored + stored_fields_[number - 1].offset;
  if (IsPooled(slot)) {
    uint32_t text;
    std::memcpy(&text, slot, sizeof text);
    return texts_.Text(text);
  }
  const char* text = reinterpret_cast<const char*>(slot);
  const void* end = std::memchr(text, '\0', kTextSlot);
  return std::string_view(text, static_cast<size_t>(static_cast<const char*>(end) - text));
}

void KeyedTable::Pack(const unsigned char* record, unsigned char* out) {
  for (const NumberRun& run : number_runs_) {
    std::memcpy(out + run.stored_offset, record + run.record_offset, run.length);
  }
  for (int number : text_fields_) {
    std::string_view text = RecordText(record, number);
    unsigned char* slot = out + stored_fields_[number - 1].offset;
    if (!PutInline(slot, text)) PutPooled(slot, texts_.Add(text));
  }
}

bool KeyedTable::PackKey(const unsigned char* record, unsigned char* out) const {
  for (int number = 1; number <= format_.key_fields(); ++number) {
    const StoredField& stored = stored_fields_[number - 1];
    if (stored.is_text) {
      std::string_view text = RecordText(record, number);
      unsigned char* slot = out + stored.offset;
      if (PutInline(slot, text)) continue;
      std::optional<uint32_t> pooled = texts_.Find(text);
      if (!pooled) return false;
      PutPooled(slot, *pooled);
    } else {
      std::memcpy(out + stored.offset, record + format_.field(number).offset, sizeof(double));
    }
  }
  return true;
}

void KeyedTable::Unpack(const unsigned char* stored, unsigned char* out) const {
  for (const NumberRun& run : number_runs_) {
    std::memcpy(out + run.record_offset, stored + run.stored_offset, run.length);
  }
  for (int number : text_fields_) {
    const RecordFormat::Field& f = format_.field(number);
    std::string_view text = StoredText(stored, number);
    std::memset(out + f.offset, 0, static_cast<size_t>(f.width) + 1);
    std::memcpy(out + f.offset, text.data(), text.size());
  }
}

// Texts compare as their zero-padded bytes would: byte by byte as unsigned, a text before any
// longer one that it begins.
int KeyedTable::CompareStored(const unsigned char* a, const unsigned char* b, int fields) const {
  for (int number = 1; number <= fields; ++number) {
    const StoredField& stored = stored_fields_[number - 1];
    int order;
    if (stored.is_text) {
      const unsigned char* x = a + stored.offset;
      const unsigned char* y = b + stored.offset;
      if (std::memcmp(x, y, kTextSlot) == 0) {
        order = 0;
      } else if (!IsPooled(x) && !IsPooled(y)) {
        order = std::memcmp(x, y, kTextSlot);  // zero-padded, as the texts compare
      } else {
        order = StoredText(a, number).compare(StoredText(b, number));
      }
    } else {
      double x, y;
      std::memcpy(&x, a + stored.offset, sizeof x);
      std::memcpy(&y, b + stored.offset, sizeof y);
      order = CompareNumbers(x, y);
    }
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

int KeyedTable::CompareToRecord(const unsigned char* stored, const unsigned char* record,
                                int fields) const {
  for (int number = 1; number <= fields; ++number) {
    int order;
    if (stored_fields_[number - 1].is_text) {
      order = StoredText(stored, number).compare(RecordText(record, number));
    } else {
      double x;
      std::memcpy(&x, stored + stored_fields_[number - 1].offset, sizeof x);
      order = CompareNumbers(x, format_.GetNumber(record, number));
    }
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

bool KeyedTable::SameKey(const unsigned char* a, const unsigned char* b) const {
  for (int number = 1; number <= format_.key_fields(); ++number) {
    const StoredField& stored = stored_fields_[number - 1];
    if (stored.is_text) {
      if (std::memcmp(a + stored.offset, b + stored.offset, kTextSlot) != 0) return false;
    } else {
      double x, y;
      std::memcpy(&x, a + stored.offset, sizeof x);
      std::memcpy(&y, b + stored.offset, sizeof y);
      if (CompareNumbers(x, y) != 0) return false;
    }
  }
  return true;
}

uint64_t KeyedTable::HashStored(const unsigned char* stored) const {
  uint64_t hash = 0;
  for (int number = 1; number <= format_.key_fields(); ++number) {
    const StoredField& f = stored_fields_[number - 1];
    if (f.is_text) {
      uint64_t text;  // equal texts have equal bytes
      std::memcpy(&text, stored + f.offset, sizeof text);
      hash = MixHash(hash, text);
    } else {
      double value;
      std::memcpy(&value, stored + f.offset, sizeof value);
      if (value == 0) value = 0;  // -0 and 0 are one key
      uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      hash = MixHash(hash, std::isnan(value) ? 0x7ff8000000000000ULL : bits);
    }
  }
  return hash;
}

bool KeyedTable::Insert(const unsigned char* record) {
  bool in_order = sorted_ && (count_ == 0 || CompareToRecord(RecordAt(OrderAt(count_ - 1)), record,
                                                             format_.key_fields()) < 0);
  if (!in_order) {
    if (!indexed_) BuildIndex();
    if (PackKey(record, key_scratch_.data()) && FindIndexed(key_scratch_.data())) return false;
    sorted_ = false;
  }
  uint32_t id = count_;
  if ((id & (kChunkRecords - 1)) == 0) {
    chunks_.push_back(
        std::make_unique_for_overwrite<unsigned char[]>(kChunkRecords * stored_size_));
  }
  Pack(record, RecordAt(id));
  if (!order_.empty()) order_.push_back(id);
  ++count_;
  if (indexed_) AddToIndex(id);
  return true;
}

uint32_t KeyedTable::IdMask() const {
  return index_bits_ >= 32 ? UINT32_MAX : (uint32_t{1} << index_bits_) - 1;
}

uint32_t KeyedTable::Tag(uint64_t hash) const {
  int tag_bits = 32 - index_bits_;
  return tag_bits > 0 ? static_cast<uint32_t>(hash >> (64 - tag_bits)) << index_bits_ : 0;
}

uint32_t KeyedTable::IndexEntry(uint32_t id, uint64_t hash) const {
  return (id + 1) | Tag(hash);
}

uint32_t KeyedTable::EntryId(uint32_t entry) const {
  return (entry & IdMask()) - 1;
}

std::optional<uint32_t> KeyedTable::FindIndexed(const unsigned char* packed_key) const {
  size_t mask = index_.size() - 1;
  uint64_t hash = HashStored(packed_key);
  uint32_t tag = Tag(hash);
  uint32_t tag_mask = ~IdMask();
  for (size_t slot = hash & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    // Only an entry with the same tag can be the key's: other records are not looked at.
    if ((index_[slot] & tag_mask) != tag) continue;
    uint32_t id = EntryId(index_[slot]);
    if (SameKey(packed_key, RecordAt(id))) return id;
  }
  return std::nullopt;
}

void KeyedTable::AddToIndex(uint32_t id) {
  if ((size_t{count_} + 1) * 10 > index_.size() * 7) {  // more than 70 % full
    BuildIndex();  // grows the index and takes in every record, `id` included
    return;
  }
  size_t mask = index_.size() - 1;
  uint64_t hash = HashStored(RecordAt(id));
  size_t slot = hash & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  index_[slot] = IndexEntry(id, hash);
}

void KeyedTable::BuildIndex() {
  size_t capacity = 16;
  index_bits_ = 4;
  while (capacity < (size_t{count_} + 1) * 2) {
    capacity *= 2;
    ++index_bits_;
  }
  index_.assign(capacity, 0);
  indexed_ = true;
  size_t mask = capacity - 1;
  // In batches: the hashes of a batch first, with the slots they go to asked for ahead, so
  // that the reads of the slots overlap instead of waiting one after the other.
  constexpr uint32_t kBatch = 16;
  uint64_t hashes[kBatch];
  const uint32_t count = count_;
  for (uint32_t first = 0; first < count; first += kBatch) {
    uint32_t batch = std::min(kBatch, count - first);
    for (uint32_t k = 0; k < batch; ++k) {
      hashes[k] = HashStored(RecordAt(first + k));
      __builtin_prefetch(&index_[hashes[k] & mask], 1);
    }
    for (uint32_t k = 0; k < batch; ++k) {
      size_t slot = hashes[k] & mask;
      while (index_[slot] != 0) slot = (slot + 1) & mask;
      index_[slot] = IndexEntry(first + k, hashes[k]);
    }
  }
}

void KeyedTable::SortOrder() {
  if (sorted_) return;
  ++sorts_;
  if (order_.empty()) {  // the records in the order they came, spelt out
    order_.resize(count_);
    for (uint32_t id = 0; id < count_; ++id) order_[id] = id;
  }
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    return CompareStored(RecordAt(a), RecordAt(b), format_.key_fields()) < 0;
  });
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

bool KeyedTable::SeekNext() {
  SortOrder();
  if (!current_ || current_position_ + 1 >= count_) return false;
  current_ = OrderAt(++current_position_);
  return true;
}

bool KeyedTable::SeekKey(const unsigned char* key, int fields) {
  if (!sorted_ && fields == format_.key_fields()) {
    // A whole key names at most one record, which the index finds without sorting; the
    // position in key order is found when a walk goes on from it.
    if (!PackKey(key, key_scratch_.data())) return false;
    std::optional<uint32_t> id = FindIndexed(key_scratch_.data());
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

bool KeyedTable::ReadCurrent(unsigned char* out) const {
  if (!current_) return false;
  Unpack(RecordAt(*current_), out);
  return true;
}

KeyedTable::IndexShape KeyedTable::index_shape() const {
  IndexShape shape;
  size_t mask = index_.size() - 1;
  for (size_t slot = 0; slot < index_.size(); ++slot) {
    if (index_[slot] == 0) continue;
    size_t home = HashStored(RecordAt(EntryId(index_[slot]))) & mask;
    size_t distance = (slot - home) & mask;
    ++shape.keys;
    shape.total_distance += distance;
    shape.longest_distance = std::max(shape.longest_distance, distance);
  }
  return shape;
}

KeyedTable::RewriteResult KeyedTable::RewriteCurrent(const unsigned char* record) {
  if (!current_) return RewriteResult::kNoCurrentRecord;
  unsigned char* current = RecordAt(*current_);
  if (CompareToRecord(current, record, format_.key_fields()) != 0) {
    return RewriteResult::kKeyChanged;
  }
  Pack(record, current);
  return RewriteResult::kDone;
}

}  // namespace zelk

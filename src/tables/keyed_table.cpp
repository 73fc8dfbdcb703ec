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

// Spreads every bit of `value` over every bit of the result (MurmurHash3's finaliser). Keys
// whose low bits are all alike, such as frequencies that passed through single precision or
// whole numbers of seconds, so still land on slots all over the index.
uint64_t Finalise(uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return value;
}

uint64_t Mix(uint64_t hash, uint64_t value) {
  return Finalise(hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2)));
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

uint64_t RecordFormat::HashKey(const unsigned char* record) const {
  uint64_t hash = 0;
  for (int number = 1; number <= key_fields_; ++number) {
    const Field& f = field(number);
    if (f.is_text) {
      // Eight bytes at a time over the whole width, the bytes that CompareKeys compares.
      const unsigned char* text = record + f.offset;
      for (size_t i = 0; i < static_cast<size_t>(f.width); i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text + i, std::min(sizeof word, static_cast<size_t>(f.width) - i));
        hash = Mix(hash, word);
      }
    } else {
      double value = GetNumber(record, number);
      if (value == 0) value = 0;  // -0 and 0 are one key
      uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      hash = Mix(hash, std::isnan(value) ? 0x7ff8000000000000ULL : bits);
    }
  }
  return hash;
}

bool KeyedTable::Insert(const unsigned char* record) {
  const size_t size = format_.record_size();
  bool in_order = sorted_ && (order_.empty() || format_.CompareKeys(record, RecordAt(order_.back()),
                                                                    format_.key_fields()) > 0);
  if (!in_order) {
    if (!indexed_) BuildIndex();
    if (FindIndexed(record)) return false;
    sorted_ = false;
  }
  uint32_t id = static_cast<uint32_t>(order_.size());
  if ((id & (kChunkRecords - 1)) == 0) {
    chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kChunkRecords * size));
  }
  std::memcpy(RecordAt(id), record, size);
  order_.push_back(id);
  if (indexed_) AddToIndex(id);
  return true;
}

std::optional<uint32_t> KeyedTable::FindIndexed(const unsigned char* record) const {
  size_t mask = index_.size() - 1;
  for (size_t slot = format_.HashKey(record) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    if (format_.CompareKeys(record, RecordAt(index_[slot] - 1), format_.key_fields()) == 0) {
      return index_[slot] - 1;
    }
  }
  return std::nullopt;
}

void KeyedTable::AddToIndex(uint32_t id) {
  if ((order_.size() + 1) * 10 > index_.size() * 7) {  // more than 70 % full
    BuildIndex();  // grows the index and takes in every record, `id` included
    return;
  }
  size_t mask = index_.size() - 1;
  size_t slot = format_.HashKey(RecordAt(id)) & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  index_[slot] = id + 1;
}

void KeyedTable::BuildIndex() {
  size_t capacity = 16;
  while (capacity < (order_.size() + 1) * 2) capacity *= 2;
  index_.assign(capacity, 0);
  indexed_ = true;
  size_t mask = capacity - 1;
  for (uint32_t id = 0; id < order_.size(); ++id) {
    size_t slot = format_.HashKey(RecordAt(id)) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = id + 1;
  }
}

void KeyedTable::SortOrder() {
  if (sorted_) return;
  ++sorts_;
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    return format_.CompareKeys(RecordAt(a), RecordAt(b), format_.key_fields()) < 0;
  });
  sorted_ = true;
  if (current_) {
    current_position_ =
        static_cast<size_t>(std::find(order_.begin(), order_.end(), *current_) - order_.begin());
  }
}

bool KeyedTable::SeekFirst() {
  if (order_.empty()) return false;
  SortOrder();
  current_ = order_[0];
  current_position_ = 0;
  return true;
}

bool KeyedTable::SeekNext() {
  SortOrder();
  if (!current_ || current_position_ + 1 >= order_.size()) return false;
  current_ = order_[++current_position_];
  return true;
}

bool KeyedTable::SeekKey(const unsigned char* key, int fields) {
  if (!sorted_ && fields == format_.key_fields()) {
    // A whole key names at most one record, which the index finds without sorting; the
    // position in key order is found when a walk goes on from it.
    std::optional<uint32_t> id = FindIndexed(key);
    if (!id) return false;
    current_ = id;
    return true;
  }
  SortOrder();
  auto it =
      std::lower_bound(order_.begin(), order_.end(), key, [&](uint32_t id, const unsigned char* k) {
        return format_.CompareKeys(RecordAt(id), k, fields) < 0;
      });
  if (it == order_.end() || format_.CompareKeys(RecordAt(*it), key, fields) != 0) return false;
  current_ = *it;
  current_position_ = static_cast<size_t>(it - order_.begin());
  return true;
}

bool KeyedTable::ReadCurrent(unsigned char* out) const {
  if (!current_) return false;
  std::memcpy(out, RecordAt(*current_), format_.record_size());
  return true;
}

KeyedTable::IndexShape KeyedTable::index_shape() const {
  IndexShape shape;
  size_t mask = index_.size() - 1;
  for (size_t slot = 0; slot < index_.size(); ++slot) {
    if (index_[slot] == 0) continue;
    size_t home = format_.HashKey(RecordAt(index_[slot] - 1)) & mask;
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
  if (format_.CompareKeys(record, current, format_.key_fields()) != 0) {
    return RewriteResult::kKeyChanged;
  }
  std::memcpy(current, record, format_.record_size());
  return RewriteResult::kDone;
}

}  // namespace zelk

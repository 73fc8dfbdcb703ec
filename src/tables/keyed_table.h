#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tables/text_pool.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

namespace table_internal {

// The bytes of a text of at most eight characters in a little-endian word, zeros after it.
inline uint64_t ShortTextWord(std::string_view text) {
  const size_t n = text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (n >= 4) {  // the first four and the last four, which may overlap
    uint32_t first, last;
    std::memcpy(&first, bytes, sizeof first);
    std::memcpy(&last, bytes + n - 4, sizeof last);
    return first | uint64_t{last} << (8 * (n - 4));
  }
  if (n == 0) return 0;
  // The first, middle and last of one to three characters.
  return uint64_t{bytes[0]} | uint64_t{bytes[n / 2]} << (8 * (n / 2)) |
         uint64_t{bytes[n - 1]} << (8 * (n - 1));
}

// The place of the first zero byte of a little-endian word, 8 when there is none.
inline size_t FirstZeroByte(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  // The lowest byte flagged is the first zero byte; no flag gives 64 / 8.
  return static_cast<size_t>(std::countr_zero((word - kOnes) & ~word & kHighs)) / 8;
}

}  // namespace table_internal

// How one record of a table is laid out in the callers' form. Every field has an eight-byte cell
// in a leading block, at 8 x (number - 1): a number is its cell, as the table stores it, so that
// records move between the two forms mostly as one block. A text's characters follow the block,
// in max(width, 7) + 2 bytes: the characters, zeros up to the end, and its length in the last
// byte. A record whose bytes are all zero holds zeros and empty texts; a record is made so and
// then changed only through this class or a table of this format.
class RecordFormat {
 public:
  struct Field {
    bool is_text = false;
    int width = 0;      // characters of a text field
    size_t offset = 0;  // of a number's value, or of a text's characters
    size_t area = 0;    // bytes of a text's characters, zeros and length
  };
  static constexpr size_t kCellSize = 8;

  RecordFormat() = default;
  // `text_widths` holds one entry per field: 0 for a number, else the text's width.
  RecordFormat(const std::vector<int>& text_widths, int key_fields);

  int field_count() const { return static_cast<int>(fields_.size()); }
  int key_fields() const { return key_fields_; }
  size_t record_size() const { return record_size_; }
  // The leading block of cells: a stored record's size.
  size_t block_size() const { return fields_.size() * kCellSize; }
  const Field& field(int number) const { return fields_[number - 1]; }
  static size_t CellOffset(int number) { return static_cast<size_t>(number - 1) * kCellSize; }

  double GetNumber(const unsigned char* record, int number) const {
    double value;
    std::memcpy(&value, record + CellOffset(number), sizeof value);
    return value;
  }
  void SetNumber(unsigned char* record, int number, double value) const {
    std::memcpy(record + CellOffset(number), &value, sizeof value);
  }
  // The text without its padding.
  std::string_view GetText(const unsigned char* record, int number) const {
    const Field& f = field(number);
    return std::string_view(reinterpret_cast<const char*>(record + f.offset),
                            record[f.offset + f.area - 1]);
  }
  // Cuts the text at a zero byte and to the field's width, and drops trailing blanks.
  void SetText(unsigned char* record, int number, std::string_view text) const {
    // Most texts are short and need no cut: they go in as PutText puts them, without a search
    // for a zero byte or a blank.
    const Field& f = fields_[number - 1];
    unsigned char& length = record[f.offset + f.area - 1];
    if (std::endian::native == std::endian::little && text.size() <= 8 && length <= 8 &&
        text.size() <= static_cast<size_t>(f.width)) {
      const uint64_t word = table_internal::ShortTextWord(text);
      // Bytes past the text are zero.
      if (table_internal::FirstZeroByte(word) >= text.size() &&
          (text.empty() || text.back() != ' ')) {
        std::memcpy(record + f.offset, &word, sizeof word);
        length = static_cast<unsigned char>(text.size());
        return;
      }
    }
    CutAndPutText(record, number, text);
  }
  // Puts a text that is already cut and has no trailing blank.
  // REQUIRES: text.size() <= the field's width.
  void PutText(unsigned char* record, int number, std::string_view text) const {
    const Field& f = fields_[number - 1];
    unsigned char* out = record + f.offset;
    unsigned char& length = out[f.area - 1];
    // Most texts are short: while this one and the one before fit in the first eight bytes of the
    // area (which holds at least nine), one word holds the text and clears what is left of the
    // one before, and no library call is made.
    if (std::endian::native == std::endian::little && text.size() <= 8 && length <= 8) {
      const uint64_t word = table_internal::ShortTextWord(text);
      std::memcpy(out, &word, sizeof word);
    } else {
      PutAnyText(out, length, text);
    }
    length = static_cast<unsigned char>(text.size());
  }

  // PutText for a text of up to seven characters given as its bytes in a little-endian word,
  // zero-padded, and its length.
  // REQUIRES: size <= the field's width.
  void PutShortText(unsigned char* record, int number, uint64_t word, size_t size) const {
    const Field& f = fields_[number - 1];
    unsigned char* out = record + f.offset;
    unsigned char& length = out[f.area - 1];
    std::memcpy(out, &word, sizeof word);
    // The bytes after a text are zero: only those of a longer text before need clearing.
    if (length > sizeof word) std::memset(out + sizeof word, 0, length - sizeof word);
    length = static_cast<unsigned char>(size);
  }

  // Orders records by their first `fields` key fields: numbers by value, texts byte by byte.
  int CompareKeys(const unsigned char* a, const unsigned char* b, int fields) const;

  // Bytes that a text of `width` characters takes after the block.
  static size_t TextArea(int width) { return static_cast<size_t>(width < 7 ? 7 : width) + 2; }

 private:
  // SetText's way for any text.
  void CutAndPutText(unsigned char* record, int number, std::string_view text) const;
  // PutText's way for any text: `length` is that of the text before.
  static void PutAnyText(unsigned char* out, unsigned char length, std::string_view text);

  std::vector<Field> fields_;
  int key_fields_ = 0;
  size_t record_size_ = 0;
};

// The slots of a hash index: zeroed 32-bit entries. A big index is backed by huge pages where the
// system offers them: a search reads one slot at random, and with small pages nearly every such
// read would also miss the cache of address translations.
class IndexSlots {
 public:
  // `count` zeroed slots in place of the old ones. Throws std::bad_alloc, keeping the old ones,
  // when memory runs out.
  void Assign(size_t count);
  size_t size() const { return size_; }
  uint32_t& operator[](size_t slot) { return slots_[slot]; }
  uint32_t operator[](size_t slot) const { return slots_[slot]; }
  const uint32_t* data() const { return slots_.get(); }

 private:
  struct Free {
    void operator()(uint32_t* slots) const;
  };
  std::unique_ptr<uint32_t[], Free> slots_;
  size_t size_ = 0;
};

namespace table_internal {

// A text in a stored record takes eight bytes: a text of up to seven characters stands there
// itself, zero-padded; a longer one is its number in the text pool, marked by a last byte of
// 0xFF. Either way a text has exactly one form, so equal texts have equal bytes.
inline constexpr size_t kTextSlot = 8;
inline constexpr size_t kInlineText = kTextSlot - 1;
inline constexpr unsigned char kPooledMark = 0xFF;

inline bool IsPooled(const unsigned char* slot) {
  return slot[kTextSlot - 1] == kPooledMark;
}

// Marks `slot` as holding the pooled text `number`.
inline void PutPooled(unsigned char* slot, uint32_t number) {
  std::memset(slot, 0, kTextSlot);
  std::memcpy(slot, &number, sizeof number);
  slot[kTextSlot - 1] = kPooledMark;
}

// The eight bytes of the slot of a text of up to seven characters that stands there itself.
// REQUIRES: text.size() <= kInlineText and no zero byte in it.
inline uint64_t SlotWordOf(std::string_view text) {
  unsigned char slot[kTextSlot] = {};
  if (!text.empty()) std::memcpy(slot, text.data(), text.size());
  uint64_t word;
  std::memcpy(&word, slot, sizeof word);
  return word;
}

// The length of a text that stands in its slot itself: the place of the first zero byte.
inline size_t InlineLength(const unsigned char* slot) {
  uint64_t word;
  std::memcpy(&word, slot, sizeof word);
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    // The lowest byte flagged is the first zero byte; an inline slot always ends in one.
    return static_cast<size_t>(std::countr_zero((word - kOnes) & ~word & kHighs)) / 8;
  } else {
    return static_cast<size_t>(static_cast<const unsigned char*>(std::memchr(slot, 0, kTextSlot)) -
                               slot);
  }
}

// Copies `size` bytes, a multiple of four, from `from` to `out`, which do not overlap. A stored
// record and its parts are small: up to 64 bytes are copied in line, by blocks that may
// overlap, without the call and the size dispatch of a library copy.
inline void CopyBytes(unsigned char* out, const unsigned char* from, size_t size) {
  if (size > 64) {
    std::memcpy(out, from, size);
  } else if (size >= 16) {
    std::memcpy(out, from, 16);
    std::memcpy(out + size - 16, from + size - 16, 16);
    if (size > 32) {
      std::memcpy(out + 16, from + 16, 16);
      std::memcpy(out + size - 32, from + size - 32, 16);
    }
  } else if (size >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  }
}

// A float near `value`, and in `mismatch` bits that are set when it is not `value` itself, bit
// for bit.
inline float NarrowNumber(double value, uint64_t* mismatch) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  constexpr uint64_t kFloatMax = std::bit_cast<uint64_t>(double{std::numeric_limits<float>::max()});
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // Only a value within a float's range is converted, since beyond it that would be undefined;
  // an infinity or a NaN is not, and so mismatches.
  const double in_range = (bits & ~kSign) <= kFloatMax ? value : 0.0;
  const float narrow = static_cast<float>(in_range);
  *mismatch |= std::bit_cast<uint64_t>(static_cast<double>(narrow)) ^ bits;
  return narrow;
}

// Narrows `values` to floats, one after the other from `out` on; false when one of them is not
// a float itself, bit for bit (beyond a float's range, a NaN, or a value a float does not hold),
// the floats then written only in part.
inline bool NarrowNumbers(std::span<const double> values, unsigned char* out) {
  size_t i = 0;
  uint64_t mismatch = 0;
#if defined(__SSE2__)
  // Two at a time. The vector conversion is defined for every value (one beyond the range gives
  // an infinity); such a value, and a NaN, is told by its magnitude not being at most the
  // largest float.
  const __m128d magnitude_bits = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
  const __m128d largest = _mm_set1_pd(std::numeric_limits<float>::max());
  __m128i differ = _mm_setzero_si128();
  for (; i + 2 <= values.size(); i += 2) {
    const __m128d value = _mm_loadu_pd(values.data() + i);
    const __m128 narrow = _mm_cvtpd_ps(value);
    const __m128d back = _mm_cvtps_pd(narrow);
    differ = _mm_or_si128(differ, _mm_castpd_si128(_mm_xor_pd(back, value)));
    differ = _mm_or_si128(
        differ, _mm_castpd_si128(_mm_cmpnle_pd(_mm_and_pd(value, magnitude_bits), largest)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * sizeof(float)), _mm_castps_si128(narrow));
  }
  mismatch = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) ^
                                   0xFFFF);
#endif
  for (; i < values.size(); ++i) {
    const float narrow = NarrowNumber(values[i], &mismatch);
    std::memcpy(out + i * sizeof narrow, &narrow, sizeof narrow);
  }
  return mismatch == 0;
}

}  // namespace table_internal

// Where the fields of a table's stored records sit and in what form. A table keeps every layout
// it has had for as long as it lives, so a copy of a stored record made in one layout (a fetched
// record buffer's) is told apart from the records of the next by the layout's address alone.
class StoredLayout {
 public:
  // A field's place in a stored record.
  struct Place {
    uint16_t offset = 0;
    bool narrow = false;  // a number kept as a float
    bool is_text = false;
  };
  // A number field's offsets in a stored record and in the callers' form.
  struct NumberPlace {
    uint32_t stored, cell;
  };
  // The number fields, narrow and wide, of all fields or of those after the key.
  struct NumberPlaces {
    std::vector<NumberPlace> narrow, wide;
  };
  struct TextPlace {
    // Offsets of a text field's slot in a stored record, of its cell and area in the callers'
    // form, and the area's size.
    size_t stored, cell, area, area_size;
  };

  StoredLayout(const RecordFormat& format, std::vector<Place> places);

  // Bytes of a stored record, and of its key fields, which lead it.
  size_t size() const { return size_; }
  size_t key_size() const { return key_size_; }

  // The number in field `number` of the stored record `stored`.
  double Number(const unsigned char* stored, int number) const {
    const Place field = places_[number - 1];
    if (field.narrow) {
      float value;
      std::memcpy(&value, stored + field.offset, sizeof value);
      return value;
    }
    double value;
    std::memcpy(&value, stored + field.offset, sizeof value);
    return value;
  }
  // The numbers in `values.size()` fields of `stored` from field `first` on, into `values`.
  // REQUIRES: those fields are numbers.
  void Numbers(const unsigned char* stored, int first, std::span<double> values) const {
    const auto index = static_cast<size_t>(first - 1);
    if (floats_from_[index] >= values.size()) {  // floats one after the other, the common form
      const unsigned char* from = stored + places_[index].offset;
      for (size_t i = 0; i < values.size(); ++i) {
        float value;
        std::memcpy(&value, from + i * sizeof value, sizeof value);
        values[i] = value;
      }
      return;
    }
    for (size_t i = 0; i < values.size(); ++i)
      values[i] = Number(stored, first + static_cast<int>(i));
  }
  // Puts `value` into number field `number` of `stored`; false, writing nothing, when the field
  // keeps floats and `value` is not one.
  bool PutNumber(unsigned char* stored, int number, double value) const {
    const Place field = places_[number - 1];
    if (field.narrow) {
      uint64_t mismatch = 0;
      const float narrow = table_internal::NarrowNumber(value, &mismatch);
      if (mismatch != 0) return false;
      std::memcpy(stored + field.offset, &narrow, sizeof narrow);
      return true;
    }
    std::memcpy(stored + field.offset, &value, sizeof value);
    return true;
  }
  // Puts `values` into the number fields from `first` on of `stored`, as PutNumber would one by
  // one; false when one of them keeps floats and its value is not one, some of the fields
  // before it then written.
  // REQUIRES: those fields are numbers.
  bool PutNumbers(unsigned char* stored, int first, std::span<const double> values) const {
    const auto index = static_cast<size_t>(first - 1);
    if (floats_from_[index] >= values.size()) {  // floats one after the other, the common form
      return table_internal::NarrowNumbers(values, stored + places_[index].offset);
    }
    for (size_t i = 0; i < values.size(); ++i) {
      if (!PutNumber(stored, first + static_cast<int>(i), values[i])) return false;
    }
    return true;
  }
  // PutNumbers that changes nothing unless every value fits: false, writing nothing, when one
  // of the fields keeps floats and its value is not one.
  // REQUIRES: those fields are numbers.
  bool PutNumbersWhole(unsigned char* stored, int first, std::span<const double> values) const {
    const auto index = static_cast<size_t>(first - 1);
    constexpr size_t kRun = 8;
    if (floats_from_[index] >= values.size() && values.size() <= kRun) {
      unsigned char narrow[kRun * sizeof(float)];
      if (!table_internal::NarrowNumbers(values, narrow)) return false;
      std::memcpy(stored + places_[index].offset, narrow, values.size() * sizeof(float));
      return true;
    }
    uint64_t mismatch = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (places_[index + i].narrow) table_internal::NarrowNumber(values[i], &mismatch);
    }
    if (mismatch != 0) return false;
    for (size_t i = 0; i < values.size(); ++i)
      PutNumber(stored, first + static_cast<int>(i), values[i]);
    return true;
  }
  // Sets the slot of text field `number` of `stored` to `word`: a text that stands there itself,
  // zero-padded, or a pooled text's mark.
  void PutSlotWord(unsigned char* stored, int number, uint64_t word) const {
    std::memcpy(stored + places_[number - 1].offset, &word, sizeof word);
  }
  unsigned char* Slot(unsigned char* stored, int number) const {
    return stored + places_[number - 1].offset;
  }
  // The text in field `number` of `stored`, whose longer texts are in `texts`: a view of
  // `stored` for a short text, else of a copy of the text made at `scratch`, which takes up to
  // 255 characters.
  std::string_view Text(const unsigned char* stored, int number, const TextPool& texts,
                        unsigned char* scratch) const {
    const unsigned char* slot = stored + places_[number - 1].offset;
    if (!table_internal::IsPooled(slot)) {
      return std::string_view(reinterpret_cast<const char*>(slot),
                              table_internal::InlineLength(slot));
    }
    return CopyPooled(slot, texts, scratch);
  }
  // The same, with a longer text viewed where `texts` holds it, not copied.
  std::string_view TextIn(const unsigned char* stored, int number, const TextPool& texts) const {
    const unsigned char* slot = stored + places_[number - 1].offset;
    if (!table_internal::IsPooled(slot)) {
      return std::string_view(reinterpret_cast<const char*>(slot),
                              table_internal::InlineLength(slot));
    }
    uint32_t pooled;
    std::memcpy(&pooled, slot, sizeof pooled);
    return texts.Text(pooled);
  }
  // The eight bytes of the slot of text field `number` in `stored`.
  uint64_t SlotWord(const unsigned char* stored, int number) const {
    uint64_t word;
    std::memcpy(&word, stored + places_[number - 1].offset, sizeof word);
    return word;
  }
  // Writes every byte of `out`, the record `stored` in the callers' form.
  void Unpack(const unsigned char* stored, unsigned char* out, const TextPool& texts) const;

 private:
  // Number fields next to each other and of one form: `count` cells from `cell` in the callers'
  // form, their values from `stored` on in a stored record.
  struct NumberRun {
    uint32_t stored, cell, count;
  };

  static std::string_view CopyPooled(const unsigned char* slot, const TextPool& texts,
                                     unsigned char* scratch);

  std::vector<Place> places_;  // by field number - 1
  // By field number - 1: how many fields from this one on are numbers kept as floats, each
  // stored right after the one before.
  std::vector<size_t> floats_from_;
  std::vector<NumberRun> narrow_runs_, wide_runs_;
  std::vector<TextPlace> texts_;
  size_t size_ = 0, key_size_ = 0;
};

// An in-memory table with a unique primary key over its leading fields and one cursor.
// Records are appended to an arena in their stored form: each text in eight bytes, itself when
// short and otherwise as its number in the table's text pool; a number in four bytes, as a
// float, for as long as every value stored in its field is exactly a float, and in eight once
// one is not (the field then widens, once, in every record). The
// key order is kept in a list of record numbers that is sorted only when a walk needs it, so stores
// in key order, and stores into a table that is never walked, stay cheap. A hash index over the
// keys answers "is this key taken?" and finds a record by its whole key without sorting.
// Records handed in and out are in RecordFormat's callers' form.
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
  // slot of the key hinted kPendingHints hints before, which has had time to arrive. Changes
  // nothing that a search, store or walk can see.
  void PrefetchKey(const unsigned char* record) const {
    uint64_t hash;
    if (indexed_ && HashRecordKey(record, &hash)) PrefetchHash(hash);
  }
  // PrefetchKey for the key whose hash is `hash`. REQUIRES: indexed_.
  void PrefetchHash(uint64_t hash) const {
    const size_t mask = index_.size() - 1;
    __builtin_prefetch(index_.data() + (hash & mask));
    const uint64_t earlier = pending_hints_[next_hint_];
    pending_hints_[next_hint_] = hash;
    next_hint_ = (next_hint_ + 1) % kPendingHints;
    // Asked for here, not in a helper: a helper that only asks would count as free of effects,
    // and its calls be dropped.
    if (const unsigned char* likely = LikelyRecordOf(earlier, mask)) __builtin_prefetch(likely);
  }

  // Insert for a record in its stored form: adds a copy of `stored` as it is, with no packing.
  // REQUIRES: `stored` is in layout() and holds no text but its own or those of this table's
  // pool (a record filled through layout()).
  bool InsertStored(const unsigned char* stored);
  // Copies the record stored last, in its stored form, layout().size() bytes, into `out`.
  // REQUIRES: size() > 0.
  void CopyLast(unsigned char* out) const {
    table_internal::CopyBytes(out, RecordAt(count_ - 1), stored_size_);
  }
  // PrefetchKey for a record in its stored form. REQUIRES: as for InsertStored.
  void PrefetchStoredKey(const unsigned char* stored) const {
    if (indexed_) PrefetchHash(HashStored(stored));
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

  // Copies the current record into `out`, every byte of it; false when there is none.
  bool ReadCurrent(unsigned char* out) const {
    if (!current_) return false;
    Unpack(RecordAt(*current_), out);
    return true;
  }
  // Copies the record `distance` places after the current one in key order into `out`, the
  // cursor staying; false when there is none.
  bool ReadAhead(size_t distance, unsigned char* out) {
    SortOrder();
    if (!current_ || distance >= count_ - current_position_) return false;
    Unpack(RecordAt(OrderAt(current_position_ + distance)), out);
    return true;
  }
  // The layout of the records as they are stored now; it stays valid for the table's life.
  const StoredLayout& layout() const { return *layout_; }
  // Copies the current record in its stored form, layout().size() bytes, into `out`; false
  // when there is none.
  bool CopyCurrent(unsigned char* out) const {
    if (!current_) return false;
    table_internal::CopyBytes(out, RecordAt(*current_), stored_size_);
    return true;
  }
  // The same for the record `distance` places after the current one in key order.
  bool CopyAhead(size_t distance, unsigned char* out) {
    const unsigned char* ahead = StoredAhead(distance);
    if (ahead == nullptr) return false;
    table_internal::CopyBytes(out, ahead, stored_size_);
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
    table_internal::CopyBytes(RecordAt(*current_) + key_size_, stored + key_size_,
                              stored_size_ - key_size_);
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
  // REQUIRES: `record` carries the current record's key, bit for bit (read from it by
  // ReadCurrent, no key field changed since).
  bool RewriteCurrentValues(const unsigned char* record) {
    if (!current_) return false;
    // Packed aside first, so that a field that must widen, and memory that runs out while it
    // does, leave the record as it was.
    if (!PackValues(record, key_scratch_.data())) {
      WidenFor(record, format_.key_fields() + 1);
      PackValues(record, key_scratch_.data());
    }
    table_internal::CopyBytes(RecordAt(*current_) + key_size_, key_scratch_.data() + key_size_,
                              stored_size_ - key_size_);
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
  // Bytes that one stored record takes in the arena.
  size_t stored_size() const { return stored_size_; }
  const TextPool& texts() const { return texts_; }

 private:
  // Records live in chunks of a fixed number of records, which never move: the arena grows
  // without copying, and without the moment of a doubled block that a growing vector has. A
  // chunk takes whole huge pages. From the second on, the chunks of a table with a hash index,
  // whose records are read at random, are backed by them where the system offers them: a search
  // then seldom misses the cache of address translations. A table without one is stored and read
  // in key order, where small pages serve as well, and they cost less where a huge page must be
  // got fresh (on a virtual machine whose host backs its memory anew). The first chunk starts
  // with room for kFirstRecords and doubles until it is whole, so that a small table takes
  // little memory and is made quickly.
  struct FreeChunk {
    void operator()(unsigned char* chunk) const;
  };
  using Chunk = std::unique_ptr<unsigned char[], FreeChunk>;
  // A chunk of `bytes` for chunk number `number` of a table that has a hash index or not.
  // Throws std::bad_alloc when memory runs out.
  static Chunk MakeChunk(size_t bytes, size_t number, bool indexed);
  static constexpr uint32_t kFirstRecords = 64;
  // Room for one record more: the first chunk doubled, or a chunk added. Throws std::bad_alloc,
  // changing nothing, when memory runs out.
  void Grow();
  // log2 of the records of a chunk whose records take `stored_size` bytes each.
  static uint32_t ChunkShift(size_t stored_size);
  unsigned char* RecordAt(uint32_t id) {
    return chunks_[id >> chunk_shift_].get() + (id & chunk_mask_) * stored_size_;
  }
  const unsigned char* RecordAt(uint32_t id) const {
    return chunks_[id >> chunk_shift_].get() + (id & chunk_mask_) * stored_size_;
  }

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

  std::string_view StoredText(const unsigned char* stored, int number) const;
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
  static uint64_t AddToKeyHash(uint64_t hash, uint64_t cell);
  static uint64_t NumberCell(double value);
  // The top 32 bits of an integer whose order is that of the first key field: for a number its
  // bits turned so that integer order is value order (the two zeros alike, NaN above all), for a
  // text its first four bytes. Records whose prefixes differ are in the order of their prefixes.
  uint32_t OrderPrefix(const unsigned char* stored) const;
  // Whether `record` comes after the last record stored, while the table is in key order.
  inline bool AfterLast(const unsigned char* record) const;
  inline bool StoredAfterLast(const unsigned char* stored) const;

  // The record with the key of `packed_key`, whose hash is `hash`, through the hash index.
  // REQUIRES: indexed_.
  inline std::optional<uint32_t> FindIndexed(const unsigned char* packed_key, uint64_t hash) const;
  // The slot of the index that names the record with the key of `packed_key`, whose hash is
  // `hash`, with `*found` set; or the free slot where the search ended, where that key's entry
  // belongs, with `*found` cleared. REQUIRES: indexed_.
  inline size_t ProbeIndex(const unsigned char* packed_key, uint64_t hash, bool* found) const;
  // Adds record `id`, whose key's hash is `hash`, to the index, at `free_slot` when that is
  // where a search for its key ended since the index last changed.
  void AddToIndex(uint32_t id, uint64_t hash, std::optional<size_t> free_slot = std::nullopt);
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
    if (key.narrow) {
      float value;
      std::memcpy(&value, stored + key.stored, sizeof value);
      return value;
    }
    double value;
    std::memcpy(&value, stored + key.stored, sizeof value);
    return value;
  }
  static std::string_view TextAt(const unsigned char* record, const KeyPlace& key) {
    return std::string_view(reinterpret_cast<const char*>(record + key.cell), record[key.length]);
  }
  NumberPlaces all_numbers_, value_numbers_;  // of all number fields, and of those after the key
  // Every layout the records have had, the last one theirs now.
  std::vector<std::unique_ptr<const StoredLayout>> layouts_;
  const StoredLayout* layout_ = nullptr;  // the last of them, read on every fetch and store
  size_t key_size_ = 0;                   // bytes of the key's fields in a stored record
  size_t stored_size_ = 0;
  TextPool texts_;
  std::vector<unsigned char> key_scratch_;  // a packed key being looked up, or a rewrite's record
  bool has_values_ = false;                 // fields after the key
  std::vector<Chunk> chunks_;
  uint32_t chunk_shift_ = 0;  // log2 of a chunk's records
  uint32_t chunk_mask_ = 0;   // and the records of a chunk - 1
  uint32_t capacity_ = 0;     // records that the chunks had have room for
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
  IndexSlots index_;
  // The hashes of the last keys hinted, the oldest at next_hint_; a hash from before the index
  // was rebuilt only points the hint at another slot.
  static constexpr size_t kPendingHints = 8;
  mutable uint64_t pending_hints_[kPendingHints] = {};
  mutable size_t next_hint_ = 0;
  // The record that the first few slots of the key's chain name with the key's tag (most keys
  // sit in their first slot), or none. A hint, not a search: it may name another key's record.
  const unsigned char* LikelyRecordOf(uint64_t hash, size_t mask) const {
    const uint32_t tag = Tag(hash);
    const uint32_t tag_mask = ~IdMask();
    for (size_t slot = hash & mask, probes = 0; index_[slot] != 0 && probes < 4;
         slot = (slot + 1) & mask, ++probes) {
      if ((index_[slot] & tag_mask) == tag) return RecordAt(EntryId(index_[slot]));
    }
    return nullptr;
  }
  int index_bits_ = 0;               // log2 of the index's size
  uint32_t id_mask_ = 0;             // the bits of an entry that hold the record number + 1
  bool indexed_ = false;             // built on the first store that is not in key order
  size_t reserved_ = 0;              // records that the index is to hold at least
  std::optional<uint32_t> current_;  // the cursor's record number
  size_t current_position_ = 0;      // and its place in `order_`, kept while `sorted_`
  size_t sorts_ = 0;
};

// A key is hashed by adding each field's cell to a running sum, mixed by one multiplication and
// rotation, and spreading the sum's bits at the end: a key of one field is a different sum for
// every cell, and no two fields' cells cancel unless the sums of the fields before happen to
// differ by exactly the difference of the next ones.
inline uint64_t KeyedTable::AddToKeyHash(uint64_t hash, uint64_t cell) {
  return std::rotl((hash + cell) * 0x9e3779b97f4a7c15ULL, 27);
}

// A number's cell as the hash takes it: -0 as 0 and every NaN as one, as they are one key.
inline uint64_t KeyedTable::NumberCell(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  if (value == 0) return 0;
  return value == value ? bits : 0x7ff8000000000000ULL;
}

inline uint32_t KeyedTable::IdMask() const {
  return id_mask_;
}

// The hash's top 32 - index_bits_ bits, in the entry's bits above the record number's.
inline uint32_t KeyedTable::Tag(uint64_t hash) const {
  return static_cast<uint32_t>(hash >> 32) & ~id_mask_;
}

inline uint32_t KeyedTable::IndexEntry(uint32_t id, uint64_t hash) const {
  return (id + 1) | Tag(hash);
}

inline uint32_t KeyedTable::EntryId(uint32_t entry) const {
  return (entry & IdMask()) - 1;
}

// In line where a store or a key hint calls it for every QSO.
inline uint64_t KeyedTable::HashStored(const unsigned char* stored) const {
  uint64_t sum = 0;
  for (const KeyPlace& key : key_places_) {
    const unsigned char* place = stored + key.stored;
    uint64_t cell;
    if (key.is_text) {  // equal texts have equal slots
      std::memcpy(&cell, place, sizeof cell);
    } else if (key.narrow) {
      float narrow;
      std::memcpy(&narrow, place, sizeof narrow);
      cell = NumberCell(narrow);
    } else {
      double wide;
      std::memcpy(&wide, place, sizeof wide);
      cell = NumberCell(wide);
    }
    sum = AddToKeyHash(sum, cell);
  }
  return SpreadBits(sum);
}

// In line where a key hint calls it for every QSO.
inline bool KeyedTable::HashRecordKey(const unsigned char* record, uint64_t* hash) const {
  uint64_t sum = 0;
  for (const KeyPlace& key : key_places_) {
    uint64_t cell;
    if (!key.is_text) {
      double value;
      std::memcpy(&value, record + key.cell, sizeof value);
      cell = NumberCell(value);
    } else if (record[key.length] <= table_internal::kInlineText) {
      std::memcpy(&cell, record + key.cell, sizeof cell);  // a text area holds at least eight bytes
    } else {
      unsigned char slot[table_internal::kTextSlot];
      if (!PooledSlot(TextAt(record, key), slot)) return false;
      std::memcpy(&cell, slot, sizeof cell);
    }
    sum = AddToKeyHash(sum, cell);
  }
  *hash = SpreadBits(sum);
  return true;
}

}  // namespace zelk

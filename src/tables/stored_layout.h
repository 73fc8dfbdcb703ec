#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "bytes/loads.h"
#include "bytes/number_narrowing.h"
#include "bytes/stores.h"
#include "bytes/zero_bytes.h"
#include "tables/record_format.h"
#include "tables/text_pool.h"

namespace zelk {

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
// The number of the pooled text that `slot` holds. REQUIRES: IsPooled(slot).
inline uint32_t PooledNumber(const unsigned char* slot) {
  uint32_t number;
  std::memcpy(&number, slot, sizeof number);
  return number;
}

// A slot's eight bytes as one word, read and written as little-endian words (the first byte
// lowest, the pooled mark in the top byte), so that a text's slot word is its bytes as
// bytes::LoadUpToEight loads them, on every processor.
inline uint64_t LoadSlotWord(const unsigned char* slot) {
  return bytes::LoadLittle64(slot);
}
inline void StoreSlotWord(unsigned char* slot, uint64_t word) {
  bytes::StoreLittle64(slot, word);
}

// The slot word of a text of up to seven characters that stands in its slot itself.
// REQUIRES: text.size() <= kInlineText and no zero byte in it.
inline uint64_t SlotWordOf(std::string_view text) {
  return bytes::LoadUpToEight(text.data(), text.size());
}

// The length of a text that stands in its slot itself: the place of the first zero byte, which
// an inline slot always holds.
inline size_t InlineLength(const unsigned char* slot) {
  return bytes::FirstZeroByte(LoadSlotWord(slot));
}

// The number that stands at `place` in a stored record: a float when `narrow`, else a double.
inline double StoredNumberAt(const unsigned char* place, bool narrow) {
  if (narrow) {
    float value;
    std::memcpy(&value, place, sizeof value);
    return value;
  }
  double value;
  std::memcpy(&value, place, sizeof value);
  return value;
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
    return table_internal::StoredNumberAt(stored + field.offset, field.narrow);
  }
  // The numbers in `values.size()` fields of `stored` from field `first` on, into `values`.
  // REQUIRES: those fields are numbers.
  void Numbers(const unsigned char* stored, int first, std::span<double> values) const {
    const auto index = static_cast<size_t>(first - 1);
    if (floats_from_[index] >= values.size()) {  // floats one after the other, the common form
      const unsigned char* from = stored + places_[index].offset;
      for (size_t i = 0; i < values.size(); ++i) {
        values[i] = table_internal::StoredNumberAt(from + i * sizeof(float), true);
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
      const float narrow = bytes::NarrowNumber(value, &mismatch);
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
      return bytes::NarrowNumbers(values, stored + places_[index].offset);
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
      if (!bytes::NarrowNumbers(values, narrow)) return false;
      std::memcpy(stored + places_[index].offset, narrow, values.size() * sizeof(float));
      return true;
    }
    uint64_t mismatch = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (places_[index + i].narrow) bytes::NarrowNumber(values[i], &mismatch);
    }
    if (mismatch != 0) return false;
    for (size_t i = 0; i < values.size(); ++i)
      PutNumber(stored, first + static_cast<int>(i), values[i]);
    return true;
  }
  // Sets the slot of text field `number` of `stored` to `word`: a text that stands there itself,
  // zero-padded, or a pooled text's mark.
  void PutSlotWord(unsigned char* stored, int number, uint64_t word) const {
    table_internal::StoreSlotWord(stored + places_[number - 1].offset, word);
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
    return texts.Text(table_internal::PooledNumber(slot));
  }
  // Whether text field `number` of `stored` holds `text`; for a text of up to seven characters
  // without a branch on the lengths: a short stored text stands in its slot, zero-padded, and a
  // longer one in the pool, its slot marked so that no short text's is alike.
  bool TextIs(const unsigned char* stored, int number, const TextPool& texts,
              std::string_view text) const {
    if (text.size() <= table_internal::kInlineText) {
      return SlotWord(stored, number) == table_internal::SlotWordOf(text);
    }
    return TextIn(stored, number, texts) == text;
  }
  // The slot word of text field `number` in `stored`.
  uint64_t SlotWord(const unsigned char* stored, int number) const {
    return table_internal::LoadSlotWord(stored + places_[number - 1].offset);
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

}  // namespace zelk

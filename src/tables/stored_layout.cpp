/*
 * Expands stored records into the callers' form. The constructor walks the fields once, in order,
 * and turns their places into runs of like numbers and a list of texts; Unpack then works through
 * those lists instead of field by field. Floats become doubles, doubles are copied as they are,
 * and texts come from their slot or from the pool.
 */
#include "tables/stored_layout.h"

#include <cstring>
#include <utility>

namespace zelk {

namespace {

using table_internal::InlineLength;
using table_internal::IsPooled;
using table_internal::kTextSlot;
using table_internal::PooledNumber;
using table_internal::StoredNumberAt;

// Zeroes `size` bytes from `out` by whole words. REQUIRES: size >= 8.
void ClearBytes(unsigned char* out, size_t size) {
  constexpr uint64_t kZero = 0;
  // The loop stops short of the last word, which the store after it puts flush with the end,
  // overlapping when the size is no multiple of 8: for 20 bytes, words go to 0, 8 and then 12.
  for (size_t i = 0; i + sizeof kZero < size; i += sizeof kZero) {
    std::memcpy(out + i, &kZero, sizeof kZero);
  }
  std::memcpy(out + size - sizeof kZero, &kZero, sizeof kZero);
}

}  // namespace

StoredLayout::StoredLayout(const RecordFormat& format, std::vector<Place> places)
    : places_(std::move(places)) {
  for (int number = 1; number <= format.field_count(); ++number) {
    const Place& place = places_[number - 1];
    const RecordFormat::Field& field = format.field(number);
    // Set anew at each field, so it ends as the end of the last one; the places must therefore
    // come in rising order of offset.
    size_ = place.offset + (place.narrow ? sizeof(float) : RecordFormat::kCellSize);
    if (number == format.key_fields()) key_size_ = size_;
    const auto cell = static_cast<uint32_t>(RecordFormat::CellOffset(number));
    if (field.is_text) {
      texts_.push_back({place.offset, cell, field.offset, field.area});
      continue;
    }
    // A number that follows one of its form in the field before joins that one's run: both
    // its stored value and its cell come right after that field's.
    const bool follows = number > 1 && !format.field(number - 1).is_text &&
                         places_[number - 2].narrow == place.narrow;
    std::vector<NumberRun>& runs = place.narrow ? narrow_runs_ : wide_runs_;
    if (follows) {
      // The last run of this form is the previous field's, so it can be extended. Fields float,
      // float, double, float give narrow runs of 2 and 1 and a wide run of 1.
      ++runs.back().count;
    } else {
      runs.push_back({place.offset, cell, 1});
    }
  }
  // The extra element gives the last field a 0 to add to; going backwards, float, float, double
  // yields 2, 1, 0, 0.
  floats_from_.assign(places_.size() + 1, 0);
  for (size_t index = places_.size(); index-- > 0;) {
    if (places_[index].narrow) floats_from_[index] = floats_from_[index + 1] + 1;
  }
}

std::string_view StoredLayout::CopyPooled(const unsigned char* slot, const TextPool& texts,
                                          unsigned char* scratch) {
  const std::string_view text = texts.Text(table_internal::PooledNumber(slot));
  // The pool's characters may move when a text is added; the copy at scratch does not.
  std::memcpy(scratch, text.data(), text.size());
  return std::string_view(reinterpret_cast<const char*>(scratch), text.size());
}

void StoredLayout::Unpack(const unsigned char* stored, unsigned char* out,
                          const TextPool& texts) const {
  for (const NumberRun& run : narrow_runs_) {
    const unsigned char* from = stored + run.stored;
    unsigned char* to = out + run.cell;
    uint32_t i = 0;
    for (; i + 2 <= run.count; i += 2) {  // two at a time, as one vector conversion
      const double wide[2] = {StoredNumberAt(from + i * sizeof(float), true),
                              StoredNumberAt(from + (i + 1) * sizeof(float), true)};
      std::memcpy(to + i * RecordFormat::kCellSize, wide, sizeof wide);
    }
    if (i < run.count) {
      const double value = StoredNumberAt(from + i * sizeof(float), true);
      std::memcpy(to + i * RecordFormat::kCellSize, &value, sizeof value);
    }
  }
  for (const NumberRun& run : wide_runs_) {
    for (uint32_t i = 0; i < run.count; ++i) {
      const size_t offset = i * RecordFormat::kCellSize;
      std::memcpy(out + run.cell + offset, stored + run.stored + offset, RecordFormat::kCellSize);
    }
  }
  for (const TextPlace& place : texts_) {
    const unsigned char* slot = stored + place.stored;
    unsigned char* area = out + place.area;
    std::memset(out + place.cell, 0, kTextSlot);
    ClearBytes(area, place.area_size);
    size_t length;
    if (IsPooled(slot)) {
      const std::string_view text = texts.Text(PooledNumber(slot));
      std::memcpy(area, text.data(), text.size());
      length = text.size();
    } else {
      std::memcpy(area, slot, kTextSlot);  // a text area holds at least eight bytes
      length = InlineLength(slot);
    }
    // Written last: in an area of eight bytes, the copy of an inline slot has just put a zero
    // here.
    area[place.area_size - 1] = static_cast<unsigned char>(length);
  }
}

}  // namespace zelk

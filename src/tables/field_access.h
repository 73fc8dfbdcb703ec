#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "bytes/loads.h"
#include "bytes/zero_bytes.h"
#include "tables/record_buffer.h"
#include "tables/record_format.h"
#include "tables/stored_layout.h"
#include "tables/table_cursor.h"

namespace zelk {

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
      buffer_->Unfold();
    }
    format_->SetNumber(record_, field, value);
  }
  // Sets the number fields `first` on, one for each of `values`, as SetNum would one by one.
  // REQUIRES: those fields are numbers of the buffer's table.
  void SetNums(int first, std::span<const double> values) {
    if (first <= key_fields_) buffer_->key_as_fetched = false;
    if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
      if (stored->PutNumbers(image_, first, values)) return;
      buffer_->Unfold();  // and the values go into the callers' form, every one of them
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
  // Whether the text field holds `text`; for a fetched buffer as StoredLayout::TextIs.
  bool TextIs(int field, std::string_view text) const {
    if (const StoredLayout* stored = buffer_->stored; stored != nullptr) {
      return stored->TextIs(image_, field, buffer_->rows->texts(), text);
    }
    return format_->GetText(record_, field) == text;
  }
  // As PXFldSetText: the text is cut at a zero byte and to the width, trailing blanks dropped.
  void SetText(int field, std::string_view text) {
    if (field <= key_fields_) buffer_->key_as_fetched = false;
    if (buffer_->stored != nullptr) {
      if (PutStoredText(field, text, false)) return;
      buffer_->Unfold();
    }
    format_->SetText(record_, field, text);
  }
  // The same for a text known to hold no zero byte and to end in no blank, as every text read
  // from a field does: only the cut to the width is left to do.
  void SetCleanText(int field, std::string_view text) {
    if (field <= key_fields_) buffer_->key_as_fetched = false;
    if (buffer_->stored != nullptr) {
      if (PutStoredText(field, text, true)) return;
      buffer_->Unfold();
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
  // The same for the text in field `from_field` of the record that `from` reads.
  // REQUIRES: `from_field` is a text field of that record.
  void SetTextFrom(int field, const TableCursor& from, int from_field) {
    if (!PutSlotText(field, from.SlotWord(from_field))) {
      SetCleanText(field, from.GetText(from_field));
    }
  }

 private:
  friend class Engine;
  // Sets text field `field` to the text of a stored record's slot `word` when that text stands
  // in its slot and fits the field; false, changing nothing, when it does not.
  bool PutSlotText(int field, uint64_t word) {
    // A text that stands in its slot ends in a zero byte; a pooled one's mark does not.
    const size_t size = bytes::FirstZeroByte(word);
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
    if (text.size() > width) return false;
    if (text.size() <= table_internal::kInlineText) {
      const uint64_t word = bytes::LoadUpToEight(text.data(), text.size());
      if (!clean && !table_internal::IsClean(text, word)) return false;
      buffer_->stored->PutSlotWord(image_, field, word);
      return true;
    }
    if (!clean) return false;
    const std::optional<uint32_t> pooled = buffer_->rows->texts().Find(text);
    if (!pooled) return false;
    table_internal::PutPooled(buffer_->stored->Slot(image_, field), *pooled);
    return true;
  }
  RecordBuffer* buffer_ = nullptr;
  unsigned char* record_ = nullptr;
  unsigned char* image_ = nullptr;
  const RecordFormat* format_ = nullptr;
  int key_fields_ = 0;
};

}  // namespace zelk

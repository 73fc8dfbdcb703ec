#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "bytes/loads.h"
#include "bytes/stores.h"
#include "bytes/zero_bytes.h"

namespace zelk {

namespace table_internal {

// The order of two key numbers: by value, with -0 equal to 0 and every NaN after every number.
inline int CompareNumbers(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  bool a_nan = std::isnan(a), b_nan = std::isnan(b);
  return static_cast<int>(a_nan) - static_cast<int>(b_nan);
}

// Whether a text of up to eight bytes, `word` its bytes as bytes::LoadUpToEight loads them, is
// clean: it holds no zero byte and ends in no blank, so that a field takes it with no cut but
// the one to its width.
inline bool IsClean(std::string_view text, uint64_t word) {
  return bytes::FirstZeroByte(word) >= text.size() && (text.empty() || text.back() != ' ');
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
    if (text.size() <= 8 && length <= 8 && text.size() <= static_cast<size_t>(f.width)) {
      const uint64_t word = bytes::LoadUpToEight(text.data(), text.size());
      // Bytes past the text are zero.
      if (table_internal::IsClean(text, word)) {
        bytes::StoreLittle64(record + f.offset, word);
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
    if (text.size() <= 8 && length <= 8) {
      bytes::StoreLittle64(out, bytes::LoadUpToEight(text.data(), text.size()));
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
    bytes::StoreLittle64(out, word);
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

}  // namespace zelk

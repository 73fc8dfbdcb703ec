/*
 * Places the fields of a record, and holds the text paths and key comparison too long to keep in
 * line. A text that may need cutting passes through CutAndPutText to PutText, which turns to
 * PutAnyText when eight bytes are too few.
 */
#include "tables/record_format.h"

#include <cstring>

namespace zelk {

RecordFormat::RecordFormat(const std::vector<int>& text_widths, int key_fields)
    : key_fields_(key_fields) {
  record_size_ = text_widths.size() * kCellSize;
  for (size_t i = 0; i < text_widths.size(); ++i) {
    Field field;
    field.is_text = text_widths[i] > 0;
    field.width = text_widths[i];
    field.offset = i * kCellSize;
    if (field.is_text) {
      // Texts follow the cells: widths {0, 20} put the text at 16, in 22 bytes, 38 in all.
      field.offset = record_size_;
      field.area = TextArea(field.width);
      record_size_ += field.area;
    }
    fields_.push_back(field);
  }
}

void RecordFormat::CutAndPutText(unsigned char* record, int number, std::string_view text) const {
  // Blanks are dropped after both cuts, which can expose them: "AB CD" at width 3 leaves "AB".
  text = text.substr(0, static_cast<size_t>(field(number).width));
  if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
    text = text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  PutText(record, number, text);
}

void RecordFormat::PutAnyText(unsigned char* out, unsigned char length, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  // The bytes after a text are zero: only those of a longer text before need clearing.
  if (length > text.size()) std::memset(out + text.size(), 0, length - text.size());
}

int RecordFormat::CompareKeys(const unsigned char* a, const unsigned char* b, int fields) const {
  for (int number = 1; number <= fields; ++number) {
    int order = field(number).is_text
                    ? GetText(a, number).compare(GetText(b, number))
                    : table_internal::CompareNumbers(GetNumber(a, number), GetNumber(b, number));
    // The first differing field decides; text comparison may give any magnitude, so only its sign
    // is kept.
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace zelk

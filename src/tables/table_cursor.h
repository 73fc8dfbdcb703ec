#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tables/keyed_table.h"
#include "tables/stored_layout.h"
#include "tables/text_pool.h"

namespace zelk {

// A walk of one table in key order that reads the fields of each record where the table keeps
// it, with no copy into a record buffer, and changes numbers after the key there. Each step
// makes the next record current, as PXTblToFirst and PXTblToNext do, and reads what PXRecFetch
// and the field operations would read; a change leaves the record as a fetch, PXFldSetNum and
// PXRecRewrite would, the walk going on from it. No record buffer changes. Made by
// Engine::PXCursorAccess; valid until the table is detached or the engine is done.
// REQUIRES: nothing is stored into the table, and nothing but this cursor rewrites in it, while
// the cursor is on it; every field number is one of its table, of the kind that the call names.
class TableCursor {
 public:
  TableCursor() = default;

  // To the first record; false when the table is empty.
  bool First() {
    if (!rows_->SeekFirst()) return false;
    layout_ = &rows_->layout();
    record_ = rows_->CurrentStored();
    return true;
  }
  // To the next record; false past the last, the cursor then staying on it.
  bool Next() {
    if (!rows_->SeekNext()) return false;
    record_ = rows_->CurrentStored();
    return true;
  }

  // The fields of the record the cursor is on. REQUIRES: First or Next returned true, or Ahead
  // set this cursor.
  double GetNum(int field) const { return layout_->Number(record_, field); }
  // The numbers of `values.size()` fields from `first` on, as GetNum would read them one by one.
  void GetNums(int first, std::span<double> values) const {
    layout_->Numbers(record_, first, values);
  }
  // The text without its padding; it stays put until the table changes.
  std::string_view GetText(int field) const { return layout_->TextIn(record_, field, *texts_); }
  // Whether the text field holds `text` (StoredLayout::TextIs).
  bool TextIs(int field, std::string_view text) const {
    return layout_->TextIs(record_, field, *texts_, text);
  }

  // Sets `*ahead` to read the record `distance` places after this cursor's in key order, for a
  // caller that looks ahead; valid until this cursor changes a record or moves. False, leaving
  // `ahead`, when there is none (or the table has no current record yet). `ahead` steps and
  // changes as any cursor of the table: from the table's current record.
  bool Ahead(size_t distance, TableCursor* ahead) const {
    const unsigned char* record = rows_->StoredAhead(distance);
    if (record == nullptr) return false;
    *ahead = *this;
    ahead->layout_ = &rows_->layout();
    ahead->record_ = record;
    return true;
  }

  // Sets the number fields from `first` on of the current record, one for each of `values`,
  // as PXFldSetNum on a fetched buffer and PXRecRewrite would: a field whose stored form cannot
  // hold its value widens, in every record.
  // REQUIRES: First or Next returned true; those fields are numbers after the key.
  void SetNums(int first, std::span<const double> values) {
    // Also when memory runs out part way through a widening, which may have moved the records.
    struct FollowRecord {
      TableCursor* cursor;
      ~FollowRecord() { cursor->FollowRecord(); }
    } follow{this};
    rows_->RewriteCurrentNumbers(first, values);
  }

 private:
  friend class Engine;
  friend class FieldAccess;
  // The slot word of text field `field`.
  uint64_t SlotWord(int field) const { return layout_->SlotWord(record_, field); }
  // Reads the current record again after a widening, which moves every record.
  void FollowRecord() {
    if (layout_ != &rows_->layout()) {
      layout_ = &rows_->layout();
      record_ = rows_->CurrentStored();
    }
  }

  KeyedTable* rows_ = nullptr;
  const StoredLayout* layout_ = nullptr;
  const TextPool* texts_ = nullptr;
  const unsigned char* record_ = nullptr;
};

}  // namespace zelk

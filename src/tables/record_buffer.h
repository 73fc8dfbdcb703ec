#pragma once

#include <cstdint>
#include <vector>

#include "tables/keyed_table.h"
#include "tables/record_format.h"
#include "tables/stored_layout.h"

namespace zelk {

// One record buffer of an attached table, which the engine's field operations read and fill.
struct RecordBuffer {
  int16_t table = 0;  // the handle of the attached table; 0 once detached
  // The attached table's record format, which stays put while the table is attached (a
  // table is re-created or re-keyed only when detached, and detaching clears its buffers).
  const RecordFormat* format = nullptr;
  std::vector<unsigned char> record;
  KeyedTable* rows = nullptr;  // the attached table's records
  // Set by a fetch, which copies the record as stored into `image` and decodes nothing: the
  // fields are then those of `image`, laid out so (its longer texts in the pool of `rows`),
  // and `record` is out of date until Unfold. A number set to a value that its stored form
  // holds goes into `image`, and a rewrite writes those bytes back as they are; any other
  // change unfolds the buffer first.
  const StoredLayout* stored = nullptr;
  std::vector<unsigned char> image;  // as big as the widest stored form
  // Set when the buffer was filled by a fetch of record `fetched` and no key field has been
  // set since: the buffer's key is that record's, bit for bit.
  bool key_as_fetched = false;
  uint32_t fetched = 0;

  // Decodes a buffer filled by a fetch into its callers' form, which holds its fields from then
  // on. REQUIRES: stored.
  void Unfold();
  // Copies the current record of `rows` in, as it is stored; false, changing nothing, when the
  // table has no current record.
  bool FetchCurrent() {
    if (!rows->CopyCurrent(image.data())) return false;
    stored = &rows->layout();
    key_as_fetched = true;
    fetched = *rows->current();
    return true;
  }
};

}  // namespace zelk

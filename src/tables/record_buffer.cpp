/*
 * Decodes a fetched buffer; clearing `stored` makes `record` hold the fields.
 */
#include "tables/record_buffer.h"

namespace zelk {

void RecordBuffer::Unfold() {
  stored->Unpack(image.data(), record.data(), rows->texts());
  stored = nullptr;
}

}  // namespace zelk

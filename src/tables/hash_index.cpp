#include "tables/hash_index.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "tables/huge_pages.h"

namespace zelk {

void IndexSlots::Free::operator()(uint32_t* slots) const {
  std::free(slots);
}

void IndexSlots::Assign(size_t count) {
  const size_t bytes = count * sizeof(uint32_t);
  void* block = nullptr;
  if (bytes >= kHugePageBytes) {
    block = AllocateOnHugePages(bytes);
    if (block != nullptr) std::memset(block, 0, bytes);
  } else {
    block = std::calloc(count, sizeof(uint32_t));
  }
  if (block == nullptr) throw std::bad_alloc();  // the old slots stay
  slots_.reset(static_cast<uint32_t*>(block));
  size_ = count;
}

void HashIndex::Reset(size_t records, size_t reserved) {
  size_t capacity = 16;
  int bits = 4;
  // Twice the records, and room for the reserved ones below the 70 % at which the index grows.
  while (capacity < (records + 1) * 2 || capacity * 7 < (reserved + 1) * 10) {
    capacity *= 2;
    ++bits;
  }
  slots_.Assign(capacity);  // when memory runs out, the index stays as it was
  id_mask_ = bits >= 32 ? UINT32_MAX : (uint32_t{1} << bits) - 1;
}

}  // namespace zelk

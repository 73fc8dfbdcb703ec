#include "tables/record_storage.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "tables/huge_pages.h"

namespace zelk {

RecordStorage::RecordStorage(size_t record_size)
    : record_size_(record_size), chunk_shift_(ChunkShift(record_size)) {
  chunk_mask_ = (uint32_t{1} << chunk_shift_) - 1;
}

RecordStorage RecordStorage::WithRoomFor(size_t record_size, uint32_t records, bool huge_pages) {
  // Every chunk is had before the storage is returned: running out of memory changes nothing.
  RecordStorage storage(record_size);
  const uint32_t shift = storage.chunk_shift_, mask = storage.chunk_mask_;
  storage.chunks_.resize((size_t{records} >> shift) + 1);
  uint32_t capacity = static_cast<uint32_t>(storage.chunks_.size() << shift);
  if (storage.chunks_.size() == 1) capacity = std::bit_ceil(std::max(records + 1, kFirstRecords));
  for (size_t number = 0; number < storage.chunks_.size(); ++number) {
    storage.chunks_[number] =
        MakeChunk(record_size * std::min(capacity, mask + 1), number, huge_pages);
  }
  storage.capacity_ = capacity;
  return storage;
}

uint32_t RecordStorage::ChunkShift(size_t record_size) {
  // At least 4,096 records, and whole huge pages of 2 MiB: 2^21 divides the chunk's bytes; more
  // than the records that the first chunk starts with.
  const int shift = 21 - std::countr_zero(record_size);
  return static_cast<uint32_t>(std::max(shift, 12));
}

void RecordStorage::FreeChunk::operator()(unsigned char* chunk) const {
  std::free(chunk);
}

RecordStorage::Chunk RecordStorage::MakeChunk(size_t bytes, size_t number, bool huge_pages) {
  // The first chunk stays on small pages, so that a small table takes little memory.
  void* block = huge_pages && number > 0 && bytes % kHugePageBytes == 0 ? AllocateOnHugePages(bytes)
                                                                        : std::malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return Chunk(static_cast<unsigned char*>(block));
}

void RecordStorage::Grow(bool huge_pages) {
  const uint32_t full = chunk_mask_ + 1;
  if (capacity_ >= full) {
    chunks_.push_back(MakeChunk(record_size_ << chunk_shift_, chunks_.size(), huge_pages));
    capacity_ += full;
    return;
  }
  // The first chunk, the only one, doubles until it is whole.
  const uint32_t records = capacity_ == 0 ? kFirstRecords : capacity_ * 2;
  if (chunks_.empty()) chunks_.emplace_back();
  void* block = std::realloc(chunks_[0].get(), records * record_size_);
  if (block == nullptr) throw std::bad_alloc();  // the chunk stays as it was
  (void)chunks_[0].release();
  chunks_[0].reset(static_cast<unsigned char*>(block));
  capacity_ = records;
}

}  // namespace zelk

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zelk {

// The records of a table in their stored form, `record_size` bytes each, numbered from 0 in the
// order they came. Records live in chunks of a fixed number of records, which never move: the
// storage grows without copying, and without the moment of a doubled block that a growing
// vector has. A chunk takes whole huge pages. From the second on, the chunks of a table with a
// hash index, whose records are read at random, are backed by them where the system offers them
// (Grow's `huge_pages`): a search then seldom misses the cache of address translations. A table
// without one is stored and read in key order, where small pages serve as well, and they cost
// less where a huge page must be got fresh (on a virtual machine whose host backs its memory
// anew). The first chunk starts with room for kFirstRecords and doubles until it is whole, so
// that a small table takes little memory and is made quickly.
class RecordStorage {
 public:
  RecordStorage() = default;
  // An empty storage of records of `record_size` bytes, with no room yet.
  explicit RecordStorage(size_t record_size);
  // An empty storage of records of `record_size` bytes with room for at least `records` + 1
  // records, in the chunks that records 0 to `records` would take; while those fit in one
  // chunk, the first is as small as they need. `huge_pages` as for Grow. Throws std::bad_alloc
  // when memory runs out.
  static RecordStorage WithRoomFor(size_t record_size, uint32_t records, bool huge_pages);

  size_t record_size() const { return record_size_; }
  // Records that the chunks have room for.
  uint32_t capacity() const { return capacity_; }
  unsigned char* At(uint32_t id) {
    return chunks_[id >> chunk_shift_].get() + (id & chunk_mask_) * record_size_;
  }
  const unsigned char* At(uint32_t id) const {
    return chunks_[id >> chunk_shift_].get() + (id & chunk_mask_) * record_size_;
  }
  // Room for one record more: the first chunk doubled, or a chunk added, on huge pages when
  // `huge_pages` and the system offers them. Throws std::bad_alloc, changing nothing, when
  // memory runs out. Moves the records while there is one chunk: no pointer into a record is
  // kept across a Grow.
  void Grow(bool huge_pages);
  // Gives back the chunk of record `id` when `id` is its last record, for a caller that has
  // moved the records one after the other into another storage and reads none of them again.
  void GiveBackChunkAfter(uint32_t id) {
    if ((id & chunk_mask_) == chunk_mask_) chunks_[id >> chunk_shift_].reset();
  }

 private:
  struct FreeChunk {
    void operator()(unsigned char* chunk) const;
  };
  using Chunk = std::unique_ptr<unsigned char[], FreeChunk>;
  // A chunk of `bytes` for chunk number `number`. Throws std::bad_alloc when memory runs out.
  static Chunk MakeChunk(size_t bytes, size_t number, bool huge_pages);
  static constexpr uint32_t kFirstRecords = 64;
  // log2 of the records of a chunk whose records take `record_size` bytes each.
  static uint32_t ChunkShift(size_t record_size);

  std::vector<Chunk> chunks_;
  size_t record_size_ = 0;
  uint32_t chunk_shift_ = 0;  // log2 of a chunk's records
  uint32_t chunk_mask_ = 0;   // and the records of a chunk - 1
  uint32_t capacity_ = 0;     // records that the chunks have room for
};

}  // namespace zelk

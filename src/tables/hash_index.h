#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace zelk {

// The slots of a hash index: zeroed 32-bit entries. A big index is backed by huge pages where the
// system offers them: a search reads one slot at random, and with small pages nearly every such
// read would also miss the cache of address translations.
class IndexSlots {
 public:
  // `count` zeroed slots in place of the old ones. Throws std::bad_alloc, keeping the old ones,
  // when memory runs out.
  void Assign(size_t count);
  size_t size() const { return size_; }
  uint32_t& operator[](size_t slot) { return slots_[slot]; }
  uint32_t operator[](size_t slot) const { return slots_[slot]; }
  const uint32_t* data() const { return slots_.get(); }

 private:
  struct Free {
    void operator()(uint32_t* slots) const;
  };
  std::unique_ptr<uint32_t[], Free> slots_;
  size_t size_ = 0;
};

// A hash index over the records of a table, by record number: open addressing, a free slot 0.
// An entry holds the record number + 1 in its low bits (the index has more slots than records),
// and the top bits of the key's hash in the rest, so that a search passes other keys' entries
// without reading their records. It holds no keys: a search asks its caller whether a record
// with the same tag has the key. It also keeps the hashes of the last keys hinted, so that a
// hint can ask for the record of a key hinted some hints before, which its slot has had time to
// name.
class HashIndex {
 public:
  // Whether the index has been made (Reset).
  bool built() const { return id_mask_ != 0; }
  // Empties the index, with room for more than `records` records and for `reserved` records
  // below the 70 % at which it is full. Throws std::bad_alloc, leaving the index as it was,
  // when memory runs out.
  void Reset(size_t records, size_t reserved);
  // Whether one record more than `records` would fill the index past 70 %, where it is Reset
  // bigger instead.
  bool Full(size_t records) const { return (records + 1) * 10 > slots_.size() * 7; }

  // The slot that names the record whose key has the hash `hash` and for which `same_key(id)`
  // holds, with `*found` set; or the free slot where the search ended, where that key's entry
  // belongs, with `*found` cleared. `same_key` is asked only of records whose entries carry the
  // hash's tag. REQUIRES: built().
  template <typename SameKey>
  size_t Probe(uint64_t hash, SameKey&& same_key, bool* found) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    const uint32_t tag_mask = ~id_mask_;
    size_t slot = hash & mask;
    for (uint32_t entry; (entry = slots_[slot]) != 0; slot = (slot + 1) & mask) {
      if ((entry & tag_mask) == tag && same_key(EntryId(entry))) {
        *found = true;
        return slot;
      }
    }
    *found = false;
    return slot;
  }
  // The record that slot `slot` names. REQUIRES: the slot is taken.
  uint32_t IdAt(size_t slot) const { return EntryId(slots_[slot]); }
  // Whether slot `slot` names a record.
  bool Taken(size_t slot) const { return slots_[slot] != 0; }
  size_t size() const { return slots_.size(); }
  // The slot where a search for the key whose hash is `hash` starts.
  size_t HomeSlot(uint64_t hash) const { return hash & (slots_.size() - 1); }

  // Adds record `id`, whose key's hash is `hash`, at `free_slot` when that is where a search for
  // its key ended since the index last changed, else at the first free slot from its home.
  // REQUIRES: built() and !Full() before the record.
  void Put(uint32_t id, uint64_t hash, std::optional<size_t> free_slot = std::nullopt) {
    size_t slot;
    if (free_slot) {
      slot = *free_slot;
    } else {
      const size_t mask = slots_.size() - 1;
      slot = hash & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
    }
    slots_[slot] = (id + 1) | Tag(hash);
  }
  // Starts loading the home slot of `hash`, which a Put of it is about to write.
  void PrefetchForPut(uint64_t hash) const {
    __builtin_prefetch(slots_.data() + HomeSlot(hash), 1);
  }

  // A hint that the key whose hash is `hash` will soon be searched for: starts loading its home
  // slot, and gives the record that the first few slots of the chain of the key hinted
  // kPendingHints hints before name with that key's tag (most keys sit in their first slot), or
  // none. That record is a hint too, not a search: it may be another key's. A hash from before
  // the index was Reset only points at another slot. REQUIRES: built().
  std::optional<uint32_t> Hint(uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    __builtin_prefetch(slots_.data() + (hash & mask));
    const uint64_t earlier = pending_hints_[next_hint_];
    pending_hints_[next_hint_] = hash;
    next_hint_ = (next_hint_ + 1) % kPendingHints;
    const uint32_t tag = Tag(earlier);
    const uint32_t tag_mask = ~id_mask_;
    for (size_t slot = earlier & mask, probes = 0; slots_[slot] != 0 && probes < 4;
         slot = (slot + 1) & mask, ++probes) {
      if ((slots_[slot] & tag_mask) == tag) return EntryId(slots_[slot]);
    }
    return std::nullopt;
  }

 private:
  // The hash's top 32 bits but those of the record number, in the entry's bits above it.
  uint32_t Tag(uint64_t hash) const { return static_cast<uint32_t>(hash >> 32) & ~id_mask_; }
  uint32_t EntryId(uint32_t entry) const { return (entry & id_mask_) - 1; }

  IndexSlots slots_;
  uint32_t id_mask_ = 0;  // the bits of an entry that hold the record number + 1
  static constexpr size_t kPendingHints = 8;
  // The hashes of the last keys hinted, the oldest at next_hint_.
  mutable uint64_t pending_hints_[kPendingHints] = {};
  mutable size_t next_hint_ = 0;
};

}  // namespace zelk

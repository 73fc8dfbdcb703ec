#include "tables/text_pool.h"

#include <algorithm>
#include <new>

#include "bytes/loads.h"
#include "tables/key_hash.h"

namespace zelk {

uint64_t TextPool::Hash(std::string_view text) {
  uint64_t hash = text.size();
  for (size_t i = 0; i < text.size(); i += sizeof(uint64_t)) {
    hash = table_internal::MixHash(
        hash, bytes::LoadUpToEight(text.data() + i, std::min(sizeof(uint64_t), text.size() - i)));
  }
  return table_internal::SpreadBits(hash);
}

size_t TextPool::SlotOf(std::string_view text, uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t slot = hash & mask;
  while (slots_[slot] != 0 && Text(slots_[slot]) != text) slot = (slot + 1) & mask;
  return slot;
}

std::optional<uint32_t> TextPool::Find(std::string_view text) const {
  if (slots_.empty()) return std::nullopt;
  uint32_t number = slots_[SlotOf(text, Hash(text))];
  if (number == 0) return std::nullopt;
  return number;
}

uint32_t TextPool::Add(std::string_view text) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  size_t slot = SlotOf(text, Hash(text));
  if (slots_[slot] != 0) return slots_[slot];
  if (bytes_.size() + text.size() + 2 > UINT32_MAX) throw std::bad_alloc();
  bytes_.push_back(static_cast<char>(text.size()));
  uint32_t number = static_cast<uint32_t>(bytes_.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  slots_[slot] = number;
  ++count_;
  return number;
}

void TextPool::Grow() {
  // The new slots are had before the old ones are given up: memory that runs out leaves the
  // pool as it was.
  std::vector<uint32_t> old(std::max<size_t>(16, slots_.size() * 2), 0);
  old.swap(slots_);
  for (uint32_t number : old) {
    if (number != 0) slots_[SlotOf(Text(number), Hash(Text(number)))] = number;
  }
}

}  // namespace zelk

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zelk {

// Texts kept once each under a number: a table's stored records hold a longer text's number
// instead of its characters, so that the many QSOs with one call hold the call once, and two
// texts are equal exactly when their numbers are.
class TextPool {
 public:
  // The number of `text`, which is added when it is new; numbers stay valid for the pool's
  // life. Throws std::bad_alloc when memory runs out.
  // REQUIRES: text.size() <= 255.
  uint32_t Add(std::string_view text);
  // The number of `text`, or nothing when the pool does not hold it.
  std::optional<uint32_t> Find(std::string_view text) const;
  std::string_view Text(uint32_t number) const {
    return std::string_view(bytes_.data() + number, static_cast<unsigned char>(bytes_[number - 1]));
  }
  size_t size() const { return count_; }

 private:
  // The slot that holds `text`, or the free slot where it belongs.
  size_t SlotOf(std::string_view text, uint64_t hash) const;
  static uint64_t Hash(std::string_view text);
  void Grow();

  std::vector<char> bytes_;      // each text as its length in one byte, then its characters
  std::vector<uint32_t> slots_;  // open addressing: a text's number (its characters' offset)
  size_t count_ = 0;             // or 0 for a free slot
};

}  // namespace zelk

#pragma once

#include <bit>
#include <cstdint>

namespace zelk::table_internal {

// The hashes of the tables: of a text in the text pool (MixHash over its words) and of a key in
// a table's hash index (AddToKeyHash over its fields' cells), each spread at the end.

// Spreads every bit of `value` over every bit of the result (MurmurHash3's finaliser). Keys
// whose low bits are all alike, such as frequencies that passed through single precision or
// whole numbers of seconds, so still land on slots all over a hash index.
inline uint64_t SpreadBits(uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return value;
}

// Adds `value` to a running hash.
inline uint64_t MixHash(uint64_t hash, uint64_t value) {
  return SpreadBits(hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2)));
}

// A key is hashed by adding each field's cell to a running sum, mixed by one multiplication and
// rotation, and spreading the sum's bits at the end (SpreadBits): a key of one field is a
// different sum for every cell, and no two fields' cells cancel unless the sums of the fields
// before happen to differ by exactly the difference of the next ones.
inline uint64_t AddToKeyHash(uint64_t hash, uint64_t cell) {
  return std::rotl((hash + cell) * 0x9e3779b97f4a7c15ULL, 27);
}

// A number's cell as the hash takes it: -0 as 0 and every NaN as one, as they are one key.
inline uint64_t NumberCell(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  if (value == 0) return 0;
  return value == value ? bits : 0x7ff8000000000000ULL;
}

}  // namespace zelk::table_internal

/*
 * Compares a raw byte copy with std::copy_n for sizes 0 to 136 in steps of 4.
 */
#include "tables/record_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zelk {
namespace {

TEST(CopyBytesTest, CopiesEverySizeExactlyAndNothingAround) {
  std::vector<unsigned char> from(160);
  // As 7 is odd, all 160 bytes differ, so a wrong offset shows.
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<unsigned char>(i * 7 + 1);
  for (size_t size = 0; size <= 136; size += 4) {
    // The filler on both sides reveals writes outside the range.
    std::vector<unsigned char> out(from.size() + 16, 0xEE), expected = out;
    std::copy_n(from.begin() + 8, size, expected.begin() + 8);
    table_internal::CopyBytes(out.data() + 8, from.data() + 8, size);
    ASSERT_EQ(out, expected) << size << " bytes";
  }
}

}  // namespace
}  // namespace zelk

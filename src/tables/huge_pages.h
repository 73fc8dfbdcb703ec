#pragma once

#include <cstddef>

namespace zelk {

// The size of a huge page, on the systems that offer them.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// A block of `bytes` for a big array that is read at random: aligned to a huge page and backed by
// huge pages where the system offers them (only a hint: small pages serve as well), otherwise a
// plain allocation. Not zeroed; given back with std::free. nullptr when memory runs out.
void* AllocateOnHugePages(size_t bytes);

}  // namespace zelk

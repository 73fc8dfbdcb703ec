#include "tables/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace zelk {

void* AllocateOnHugePages(size_t bytes) {
  void* block = nullptr;
  if (posix_memalign(&block, kHugePageBytes, bytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace zelk

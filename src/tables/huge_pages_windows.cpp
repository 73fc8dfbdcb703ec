#include "tables/huge_pages.h"

#include <cstdlib>

namespace zelk {

// Large pages on Windows need a privilege that an ordinary user lacks: a plain block it is.
void* AllocateOnHugePages(size_t bytes) {
  return std::malloc(bytes);
}

}  // namespace zelk

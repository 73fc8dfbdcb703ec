#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzz target, which then keeps the input as a finding, when a property that must
// hold for every input does not.
#define FUZZ_CHECK(condition, what)                                                   \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, what); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

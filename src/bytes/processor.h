#pragma once

// The one switch of the byte primitives: which of each primitive's two forms a build uses.
// Every primitive of this folder has a portable form, plain C++ named ...Portable, that is
// always compiled and that the other form is tested against. The fast form uses SSE2, which
// every x86-64 processor has, or word tricks where no vector is needed. A build configured with
// -DZELK_PORTABLE=ON takes the portable form of every primitive, so that those are run too.

#if defined(__SSE2__) && !defined(ZELK_PORTABLE)
#define ZELK_BYTES_SSE2 1
#include <emmintrin.h>
#else
#define ZELK_BYTES_SSE2 0
#endif

namespace zelk::bytes {

// True where the SSE2 forms are built.
inline constexpr bool kVectorCode = ZELK_BYTES_SSE2 != 0;

// True where the word tricks are used: in every build but a portable one.
#if defined(ZELK_PORTABLE)
inline constexpr bool kWordCode = false;
#else
inline constexpr bool kWordCode = true;
#endif

}  // namespace zelk::bytes

#pragma once

// ZELK_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, whose shadow memory needs more
// address space than a test's limit on it leaves.
#if defined(__SANITIZE_ADDRESS__)
#define ZELK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_ADDRESS_SANITIZER 1
#endif
#endif

#pragma once
// Hints to the operating system about how the library uses large blocks of memory.
#include <cstddef>

#ifdef _MSC_VER
#include <xmmintrin.h>
#endif

namespace platform {

// Asks for the block to be backed by large pages where the system offers them on request: a block filled with
// millions of small objects then costs a few page faults instead of one per 4 KiB. Only a hint: nothing changes
// where the system has no such pages.
void adviseLargePages(void* block, std::size_t bytes);

// Asks for the memory at the address to be brought into the cache before it is read. Worth it where a loop passes
// millions of objects in an order it knows ahead; an invalid or null address is harmless.
inline void prefetch(const void* address) {
#ifdef _MSC_VER
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace platform

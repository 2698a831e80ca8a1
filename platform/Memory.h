#pragma once
// Hints to the operating system about how the library uses large blocks of memory.
#include <cstddef>

namespace platform {

// Asks for the block to be backed by large pages where the system offers them on request: a block filled with
// millions of small objects then costs a few page faults instead of one per 4 KiB. Only a hint: nothing changes
// where the system has no such pages.
void adviseLargePages(void* block, std::size_t bytes);

}  // namespace platform

#include "ifc/core/ReferencerPool.h"

#include <algorithm>

#include "platform/Memory.h"

namespace IFC {

void* ReferencerPool::allocate(std::size_t bytes) {
    bytes = (bytes + alignof(void*) - 1) & ~(alignof(void*) - 1);
    // Pages left from an earlier build are used in turn; one too small for the request is passed over.
    while (current < pages.size() && used + bytes > pages[current].size) {
        ++current;
        used = 0;
    }
    if (current == pages.size()) {
        // The list of an instance that most of the model references (an owner history) outgrows a page.
        const std::size_t size = std::max(pageSize, bytes);
        pages.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
        platform::adviseLargePages(pages.back().bytes.get(), size);
        used = 0;
    }
    void* block = pages[current].bytes.get() + used;
    used += bytes;
    return block;
}

void ReferencerPool::rewind() {
    current = 0;
    used = 0;
}

}  // namespace IFC

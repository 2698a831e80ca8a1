#pragma once
// The room for the referencer lists of one model's instances (see ReferencedBy): cut from large pages one after the
// other and given back all at once, since the lists are built anew, all together, for every output.
#include <cstddef>
#include <memory>
#include <vector>

namespace IFC {

class ReferencerPool {
public:
    explicit ReferencerPool(std::size_t pageSize = std::size_t{1} << 21) : pageSize(pageSize) {}
    ReferencerPool(const ReferencerPool&) = delete;
    ReferencerPool& operator=(const ReferencerPool&) = delete;

    // Room for `bytes`, aligned for pointers; valid until the next rewind.
    void* allocate(std::size_t bytes);
    // Takes every block back; the pages stay and serve the next build.
    void rewind();

private:
    struct Page {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    std::size_t pageSize;
    std::vector<Page> pages;
    // The page being cut and the bytes of it handed out.
    std::size_t current = 0;
    std::size_t used = 0;
};

}  // namespace IFC

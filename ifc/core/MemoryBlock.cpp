#include "ifc/core/MemoryBlock.h"

#include <algorithm>

MemoryBlock::MemoryBlock(std::uint64_t pageSize) : pageSize(static_cast<std::size_t>(pageSize)) {}

void* MemoryBlock::allocate(std::size_t bytes) {
    // Every request keeps the cursor even, so that wide texts are always aligned.
    bytes += bytes & 1;
    if (bytes > pageSize) {
        // A text larger than a page would overrun it; it gets a page of its own and the current page stays in use.
        pages.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
        return pages.back().get();
    }
    if (bytes > bytesLeft) {
        pages.push_back(std::make_unique_for_overwrite<std::byte[]>(pageSize));
        cursor = pages.back().get();
        bytesLeft = pageSize;
    }
    void* result = cursor;
    cursor += bytes;
    bytesLeft -= bytes;
    return result;
}

char* MemoryBlock::allocateChars(std::size_t n) { return static_cast<char*>(allocate(n + 1)); }

char16_t* MemoryBlock::allocateWideChars(std::size_t n) {
    return static_cast<char16_t*>(allocate((n + 1) * sizeof(char16_t)));
}

const char16_t* MemoryBlock::internWide(std::u16string_view text) {
    if (auto found = wideStrings.find(text); found != wideStrings.end()) return found->data();
    char16_t* copy = allocateWideChars(text.size());
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = u'\0';
    wideStrings.emplace(copy, text.size());
    return copy;
}

const char* MemoryBlock::internNarrow(std::string_view text) {
    if (auto found = narrowStrings.find(text); found != narrowStrings.end()) return found->data();
    char* copy = allocateChars(text.size());
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = '\0';
    narrowStrings.emplace(copy, text.size());
    return copy;
}

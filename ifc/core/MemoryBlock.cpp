#include "ifc/core/MemoryBlock.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/Memory.h"

MemoryBlock::MemoryBlock(std::uint64_t pageSize) : pageSize(static_cast<std::size_t>(pageSize)) {}

std::byte* MemoryBlock::addPage(std::size_t bytes) {
    pages.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    std::byte* page = pages.back().get();
    // Millions of small objects touch every page of the store once: large pages spare most of the page faults.
    platform::adviseLargePages(page, bytes);
    const std::pair<const std::byte*, const std::byte*> range(page, page + bytes);
    pageRanges.insert(std::upper_bound(pageRanges.begin(), pageRanges.end(), range), range);
    return page;
}

void* MemoryBlock::cut(std::size_t bytes) {
    // A request larger than a page would overrun it; it gets a page of its own and the current page stays in use.
    if (bytes > pageSize) return addPage(bytes);
    if (bytes > bytesLeft) {
        cursor = addPage(pageSize);
        bytesLeft = pageSize;
    }
    void* result = cursor;
    cursor += bytes;
    bytesLeft -= bytes;
    return result;
}

void* MemoryBlock::allocate(std::size_t bytes) {
    // Every request keeps the cursor even, so that wide texts are always aligned.
    return cut(bytes + (bytes & 1));
}

void* MemoryBlock::allocateObject(std::size_t bytes, std::size_t alignment) {
    // The padding is even, so texts cut after an object stay aligned as well.
    const std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(cursor) % alignment) % alignment;
    if (padding + bytes <= bytesLeft) {
        cursor += padding;
        bytesLeft -= padding;
    } else {
        // The rest of the page is abandoned: a fresh page is aligned for any object.
        bytesLeft = 0;
    }
    objectBytes_ += bytes;
    return cut(bytes + (bytes & 1));
}

bool MemoryBlock::holdsObject(const void* address) const {
    const auto* byte = static_cast<const std::byte*>(address);
    auto after = std::upper_bound(pageRanges.begin(), pageRanges.end(), byte,
                                  [](const std::byte* a, const auto& range) { return a < range.first; });
    return after != pageRanges.begin() && byte < std::prev(after)->second;
}

char* MemoryBlock::allocateChars(std::size_t n) { return static_cast<char*>(allocate(n + 1)); }

char16_t* MemoryBlock::allocateWideChars(std::size_t n) {
    return static_cast<char16_t*>(allocate((n + 1) * sizeof(char16_t)));
}

template <class Char>
typename MemoryBlock::InternTable<Char>::Slot& MemoryBlock::InternTable<Char>::find(std::basic_string_view<Char> text,
                                                                                    std::uint32_t hash) {
    if (slots.empty()) grow();
    const std::size_t mask = slots.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        Slot& slot = slots[index];
        if (!slot.text || (slot.hash == hash && std::basic_string_view<Char>(slot.text, slot.length) == text))
            return slot;
    }
}

template <class Char>
void MemoryBlock::InternTable<Char>::add(Slot& slot, const Char* copy, std::uint32_t length, std::uint32_t hash) {
    slot = {copy, length, hash};
    // At most half full, probes stay short.
    if (++count * 2 > slots.size()) grow();
}

template <class Char>
void MemoryBlock::InternTable<Char>::grow() {
    std::vector<Slot> old = std::move(slots);
    // The table of a large model's GlobalIds takes tens of megabytes: large pages before anything touches it.
    const std::size_t size = std::max<std::size_t>(1024, old.size() * 2);
    slots.reserve(size);
    platform::adviseLargePages(slots.data(), size * sizeof(Slot));
    slots.assign(size, Slot{});
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.text) continue;
        std::size_t index = slot.hash & mask;
        while (slots[index].text) index = (index + 1) & mask;
        slots[index] = slot;
    }
}

template <class Char>
const Char* MemoryBlock::intern(InternTable<Char>& table, std::basic_string_view<Char> text) {
    const auto copyOf = [this](std::basic_string_view<Char> text) {
        Char* copy = static_cast<Char*>(allocate((text.size() + 1) * sizeof(Char)));
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = Char{};
        return copy;
    };
    if (text.size() > UINT32_MAX) return copyOf(text);
    const auto hash = static_cast<std::uint32_t>(std::hash<std::basic_string_view<Char>>{}(text));
    auto& slot = table.find(text, hash);
    if (slot.text) return slot.text;
    Char* copy = copyOf(text);
    table.add(slot, copy, static_cast<std::uint32_t>(text.size()), hash);
    return copy;
}

const char16_t* MemoryBlock::internWide(std::u16string_view text) { return intern(wideStrings, text); }

const char* MemoryBlock::internNarrow(std::string_view text) { return intern(narrowStrings, text); }

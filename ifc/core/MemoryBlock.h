#pragma once
// The store of one parse: every STRING and GlobalId value read, and texts the plugin adds, kept once each as a
// zero-terminated copy cut from large pages, the instances the schema factories make and the elements of the lists
// the parser reads. Instances hold raw pointers to these copies, which stay valid and never move until the store is
// destroyed.
//
// Instances and list elements live here rather than on the heap because a large model has millions of them: one
// allocation each cost more than reading them. The store does not run their destructors; whoever owns an instance
// destroys it (see holdsObject) before the store goes, and its lists end their elements.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

class MemoryBlock {
public:
    // pageSize: bytes per page; a single request larger than that gets a page of its own size.
    explicit MemoryBlock(std::uint64_t pageSize);
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Room for n bytes and a terminating zero.
    char* allocateChars(std::size_t n);
    // Room for n UTF-16 units and a terminating zero unit.
    char16_t* allocateWideChars(std::size_t n);

    // The store's copy of the text: the one made before for an equal text, else a new zero-terminated copy.
    const char16_t* internWide(std::u16string_view text);
    const char* internNarrow(std::string_view text);

    // Stand for absent values; they read as empty texts and are not interned copies.
    static constexpr char16_t emptyWide[] = u"";
    static constexpr char emptyNarrow[] = "";

    std::size_t pageCount() const { return pages.size(); }

    // A new T made in the store's pages.
    template <class T>
    T* make() {
        return new (allocateObject(sizeof(T), alignof(T))) T();
    }
    // Room for an object, aligned as asked (at most as std::max_align_t).
    void* allocateObject(std::size_t bytes, std::size_t alignment);
    // Whether the address lies in one of the store's pages, i.e. whether an object there was made by make (and must
    // be destroyed by calling its destructor, never by delete).
    bool holdsObject(const void* address) const;
    // Bytes handed out for objects so far.
    std::uint64_t objectBytes() const { return objectBytes_; }

private:
    // The interned texts of one width: open addressing over the copies, so that a lookup costs one probe into a
    // flat array and one comparison in most cases, for the millions of texts of a large model.
    template <class Char>
    class InternTable {
    public:
        // 16 bytes: the length and the hash's low half are enough for texts below 4 GiB (longer ones are not
        // interned) and for tables of fewer than 4 G slots.
        struct Slot {
            const Char* text = nullptr;
            std::uint32_t length = 0;
            std::uint32_t hash = 0;
        };
        // The slot of the text; an empty one when the text is not interned yet.
        Slot& find(std::basic_string_view<Char> text, std::uint32_t hash);
        // Fills the empty slot that find answered; moves every slot when the table grows.
        void add(Slot& slot, const Char* copy, std::uint32_t length, std::uint32_t hash);

    private:
        void grow();

        std::vector<Slot> slots;
        std::size_t count = 0;
    };

    template <class Char>
    const Char* intern(InternTable<Char>& table, std::basic_string_view<Char> text);
    void* allocate(std::size_t bytes);
    // Cuts the bytes from the current page, or from a new one (of its own when larger than a page).
    void* cut(std::size_t bytes);
    std::byte* addPage(std::size_t bytes);

    std::size_t pageSize;
    std::vector<std::unique_ptr<std::byte[]>> pages;
    // Start and end of every page, ordered by address, for holdsObject.
    std::vector<std::pair<const std::byte*, const std::byte*>> pageRanges;
    std::uint64_t objectBytes_ = 0;
    // The free rest of the page that small requests are cut from; what a request cannot use there is abandoned.
    std::byte* cursor = nullptr;
    std::size_t bytesLeft = 0;
    // They point to the copies in the pages, so each text is held once.
    InternTable<char16_t> wideStrings;
    InternTable<char> narrowStrings;
};

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/MemoryBlock.h"

namespace {

TEST(MemoryBlock, EqualTextsShareOneCopyPerWidth) {
    MemoryBlock store(0xA00000);
    const char16_t* wall = store.internWide(u"Wall");
    EXPECT_EQ(store.internWide(std::u16string(u"Wall")), wall);
    EXPECT_EQ(std::u16string(wall), u"Wall");
    EXPECT_NE(store.internWide(u"Walls"), wall);
    const char* narrow = store.internNarrow("Wall");
    EXPECT_NE(static_cast<const void*>(narrow), static_cast<const void*>(wall));
    EXPECT_EQ(store.internNarrow("Wall"), narrow);
    EXPECT_STREQ(narrow, "Wall");
}

TEST(MemoryBlock, ManyTextsStayFoundAndInPlace) {
    MemoryBlock store(4096);
    std::vector<const char16_t*> wide;
    std::vector<const char*> narrow;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = "3vB2YO$MX4xv5uCqZZG" + std::to_string(i);
        wide.push_back(store.internWide(std::u16string(text.begin(), text.end())));
        narrow.push_back(store.internNarrow(text));
    }
    for (int i = 0; i < 20000; ++i) {
        const std::string text = "3vB2YO$MX4xv5uCqZZG" + std::to_string(i);
        ASSERT_EQ(store.internWide(std::u16string(text.begin(), text.end())), wide[i]);
        ASSERT_EQ(store.internNarrow(text), narrow[i]);
        ASSERT_STREQ(narrow[i], text.c_str());
    }
}

TEST(MemoryBlock, AnEmptyTextIsInternedUnlikeTheAbsentOne) {
    MemoryBlock store(64);
    const char16_t* empty = store.internWide(u"");
    EXPECT_EQ(empty[0], u'\0');
    EXPECT_NE(empty, MemoryBlock::emptyWide);
    EXPECT_EQ(store.internWide(u""), empty);
    EXPECT_EQ(MemoryBlock::emptyWide[0], u'\0');
    EXPECT_EQ(MemoryBlock::emptyNarrow[0], '\0');
}

TEST(MemoryBlock, ARequestThatDoesNotFitStartsANewPage) {
    MemoryBlock store(16);
    char16_t* first = store.allocateWideChars(3);  // 8 bytes
    EXPECT_EQ(store.pageCount(), 1u);
    char16_t* second = store.allocateWideChars(3);  // the 8 bytes left
    EXPECT_EQ(second, first + 4);
    EXPECT_EQ(store.pageCount(), 1u);
    store.allocateChars(0);  // nothing left: a new page, 14 bytes left after this one
    EXPECT_EQ(store.pageCount(), 2u);
    // A wide request of n units needs 2n + 2 bytes: 6 units take the 14 bytes exactly, 7 would not have fitted.
    store.allocateWideChars(6);
    EXPECT_EQ(store.pageCount(), 2u);
    store.allocateChars(0);
    EXPECT_EQ(store.pageCount(), 3u);
}

TEST(MemoryBlock, ATextLargerThanAPageGetsAPageOfItsOwn) {
    MemoryBlock store(16);
    const char16_t* small = store.internWide(u"ab");
    const std::u16string big(1000, u'x');
    const char16_t* copy = store.internWide(big);
    EXPECT_EQ(std::u16string(copy), big);
    EXPECT_EQ(store.pageCount(), 2u);
    // The page that was in use goes on serving small requests.
    const char16_t* next = store.internWide(u"cd");
    EXPECT_EQ(next, small + 3);
    EXPECT_EQ(std::u16string(small), u"ab");
}

TEST(MemoryBlock, WideTextsStayAlignedAfterOddNarrowOnes) {
    MemoryBlock store(1024);
    store.internNarrow("abc");
    const char16_t* wide = store.internWide(u"x");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(char16_t), 0u);
}

// An object of an odd size, so that what is cut after it needs padding.
struct Probe {
    static inline int destroyed = 0;
    double value = 2.5;
    char tag[3] = {'a', 'b', 'c'};
    ~Probe() { ++destroyed; }
};

TEST(MemoryBlock, ObjectsAreMadeAlignedBetweenTextsAndTheStoreKnowsThem) {
    Probe::destroyed = 0;
    std::vector<Probe*> made;
    {
        MemoryBlock store(64);
        for (int i = 0; i < 40; ++i) {
            store.internNarrow(std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i));
            Probe* probe = store.make<Probe>();
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(probe) % alignof(Probe), 0u);
            ASSERT_EQ(probe->value, 2.5);
            ASSERT_TRUE(store.holdsObject(probe));
            made.push_back(probe);
        }
        // Every object keeps its place and value while others are made after it.
        for (Probe* probe : made) EXPECT_EQ(probe->value, 2.5);
        EXPECT_EQ(store.objectBytes(), 40 * sizeof(Probe));
        const auto onHeap = std::make_unique<Probe>();
        Probe onStack;
        EXPECT_FALSE(store.holdsObject(onHeap.get()));
        EXPECT_FALSE(store.holdsObject(&onStack));
        // Objects larger than a page get pages of their own, and are known too.
        struct Large {
            double values[40] = {};
        };
        EXPECT_TRUE(store.holdsObject(store.make<Large>()));
        // The owner ends the objects; the store only gives the pages back.
        for (Probe* probe : made) probe->~Probe();
        EXPECT_EQ(Probe::destroyed, 40);
    }
    EXPECT_EQ(Probe::destroyed, 42);
}

}  // namespace

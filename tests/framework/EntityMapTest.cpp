/*
 * Exercises EntityMap, which maps entity numbers to entity pointers. Inserting a number already
 * held fails and keeps the first entity. assign overwrites a held number or adds a new one, erase
 * of an absent number does nothing, and find gives null for a number not held. Iteration lists the
 * small dense numbers first in ascending order, then the rest in ascending order. A long run of
 * large consecutive numbers is still found and iterated in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcSimpleType.h"

namespace {

// A bare simple type, used only as something for the map to point at.
class Value : public IFC::IfcSimpleType {};

std::vector<std::int32_t> numbersOf(const EntityMap& map) {
    std::vector<std::int32_t> numbers;
    for (auto [number, entity] : map) {
        EXPECT_NE(entity, nullptr);
        numbers.push_back(number);
    }
    return numbers;
}

TEST(EntityMap, DenseAndSparseNumbers) {
    std::vector<std::unique_ptr<Value>> values(6);
    for (auto& value : values) value = std::make_unique<Value>();
    EntityMap map;
    EXPECT_TRUE(map.insert(3, values[0].get()));
    EXPECT_TRUE(map.insert(2000000000, values[1].get()));
    EXPECT_TRUE(map.insert(1, values[2].get()));
    EXPECT_TRUE(map.insert(70000, values[3].get()));
    EXPECT_TRUE(map.insert(-5, values[4].get()));
    EXPECT_FALSE(map.insert(3, values[5].get()));  // the first keeps its number
    EXPECT_EQ(map.find(3), values[0].get());
    EXPECT_EQ(map.find(2000000000), values[1].get());
    EXPECT_EQ(map.find(70000), values[3].get());
    EXPECT_EQ(map.find(2), nullptr);
    EXPECT_EQ(map.find(123456789), nullptr);
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(numbersOf(map), (std::vector<std::int32_t>{1, 3, -5, 70000, 2000000000}));

    map.erase(3);
    map.erase(2000000000);
    map.erase(42);
    EXPECT_EQ(map.size(), 3u);
    // Number 3 was erased, so assign adds it back; number 1 is held, so assign replaces its
    // entity, and the size grows by one only.
    map.assign(3, values[5].get());
    map.assign(1, values[0].get());
    EXPECT_EQ(map.find(3), values[5].get());
    EXPECT_EQ(map.find(1), values[0].get());
    EXPECT_EQ(map.size(), 4u);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(EntityMap, HighNumbersMoveIntoTheVectorOnceItIsDense) {
    // A file numbered from ten million on: the first numbers wait in the map, later all of them are found either way.
    const std::int32_t first = 10000000;
    const std::int32_t n = 3000000;
    Value value;
    EntityMap map;
    for (std::int32_t i = 0; i < n; ++i) ASSERT_TRUE(map.insert(first + i, &value));
    EXPECT_EQ(map.size(), static_cast<std::size_t>(n));
    // Every 9973rd number is looked up rather than all three million.
    for (std::int32_t i = 0; i < n; i += 9973) ASSERT_EQ(map.find(first + i), &value);
    std::int32_t expected = first;
    for (auto [number, entity] : map) ASSERT_EQ(number, expected++);
    EXPECT_EQ(expected, first + n);
}

}  // namespace

#pragma once
// A release's table of representative classes: each row names an instance of the test's model and what its class
// answers there: its type name, its supertypes, the records its references give the marking, and whether the orphan
// rule holds with some of its members removed. expectClassRow checks one row.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcEntity.h"

// Whether an instance is of a class: one of its supertypes, or a select that lists it.
using TypeTest = bool (*)(const IFC::IfcEntity*);
template <class T>
bool isA(const IFC::IfcEntity* entity) {
    return dynamic_cast<const T*>(entity) != nullptr;
}

constexpr std::int32_t kInline = 0;  // a value given in place, which has no number

// One record of the instance's references, in the order collectReferences gives them.
struct Record {
    std::int32_t number;  // the instance referenced; kInline for a value given in place
    bool weak;
    bool looseMember;
};

// The members marked removed, named by their places among the row's records (so that a value given in place can be
// one), and whether the instance is orphaned then.
struct Removal {
    std::vector<std::size_t> records;
    bool orphaned;
};

struct ClassRow {
    std::int32_t number;
    const char16_t* typeName;
    // The class's supertypes and the selects that list it, nearest first.
    std::vector<TypeTest> supertypes = {};
    std::vector<Record> records = {};
    // With nothing removed no instance is orphaned.
    std::vector<Removal> removals = {};
};

// Checks the row against its instance among the model's entities. Every member a removal marks gets its number back
// before the next one.
inline void expectClassRow(const EntityMap& entities, const ClassRow& row) {
    SCOPED_TRACE("#" + std::to_string(row.number));
    IFC::IfcEntity* entity = entities.find(row.number);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(std::u16string(entity->getTypeName()), row.typeName);
    EXPECT_TRUE(entity->isEntity());
    for (std::size_t i = 0; i < row.supertypes.size(); ++i) EXPECT_TRUE(row.supertypes[i](entity)) << "supertype " << i;
    ReferenceList references;
    entity->collectReferences(references);
    ASSERT_EQ(references.size(), row.records.size());
    for (std::size_t i = 0; i < references.size(); ++i) {
        const Record& expected = row.records[i];
        if (expected.number == kInline) {
            ASSERT_NE(references[i].entity, nullptr) << "record " << i;
            EXPECT_TRUE(references[i].entity->isInline) << "record " << i;
        } else {
            EXPECT_EQ(references[i].entity, entities.find(expected.number)) << "record " << i;
        }
        EXPECT_EQ(references[i].weak, expected.weak) << "record " << i;
        EXPECT_EQ(references[i].looseMember, expected.looseMember) << "record " << i;
    }
    EXPECT_FALSE(entity->isOrphaned()) << "with nothing removed";
    for (const Removal& removal : row.removals) {
        std::vector<std::int32_t> numbers;
        std::string removed;
        for (std::size_t record : removal.records) {
            ASSERT_LT(record, references.size());
            numbers.push_back(references[record].entity->id);
            removed += " " + std::to_string(record);
        }
        for (std::size_t record : removal.records) references[record].entity->id = -9;
        EXPECT_EQ(entity->isOrphaned(), removal.orphaned) << "with records" << removed << " removed";
        for (std::size_t i = 0; i < numbers.size(); ++i) references[removal.records[i]].entity->id = numbers[i];
    }
}

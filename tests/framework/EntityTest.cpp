/*
 * Checks the entity base that schema types share. It covers the marks a fresh instance starts
 * with, how one entity part is reached through an interface, and the compact referenced-by set
 * with its pool. Measure plays a defined type and Unit an entity implementing IfcUnit, with every
 * override left empty. The set tests follow the marking's order of reset, pool rewind and refill,
 * and the copy tests show that each copy carries a set of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcComplexType.h"
#include "ifc/core/IfcSimpleType.h"
#include "ifc/core/List.h"
#include "ifc/core/Optional.h"
#include "ifc/core/ReferencerPool.h"

namespace {

// A defined type and an entity as a schema would declare them, with one interface on the entity.
class Measure : public IFC::IfcSimpleType {
public:
    const char16_t* getTypeName() const override { return u"Measure"; }
    double value = 0.0;
};

// IfcComplexType is inherited virtually, so Unit and its IfcUnit interface reach one shared entity
// part.
class Unit : public virtual IFC::IfcComplexType, public IFC::IfcUnit {
public:
    const char16_t* getTypeName() const override { return u"Unit"; }
    void collectReferences(ReferenceList&) const override {}
    void readAttributes(IfcParser&) override {}
    void writeAttributes(IfcWriter&) const override {}
    bool isOrphaned() const override { return false; }
    std::u16string getUnitTypeText() const override { return u""; }
    std::u16string getUnitName() const override { return u""; }
    void setUnitType(std::int32_t) override {}
};

// A fresh value has id 0, no marks and no referencers. Only the complex type counts as an entity,
// and the simple type collects no references and is not orphaned.
TEST(Entity, FreshFieldsAndKinds) {
    Measure measure;
    Unit unit;
    EXPECT_EQ(measure.id, 0);
    EXPECT_FALSE(measure.isInline);
    EXPECT_FALSE(measure.visited);
    EXPECT_EQ(measure.keepState, 0);
    EXPECT_TRUE(measure.referencedBy.empty());
    EXPECT_FALSE(measure.isEntity());
    EXPECT_TRUE(unit.isEntity());
    EXPECT_FALSE(measure.isOrphaned());
    ReferenceList references;
    measure.collectReferences(references);
    EXPECT_TRUE(references.empty());
}

// Casting from the root to IfcUnit lands where a static cast does, and an interface Unit lacks
// gives null. An id written through the root is read back through the interface.
TEST(Entity, InterfacesShareTheOneEntityPart) {
    Unit* unit = new Unit;
    IFC::IfcEntity* entity = unit;
    EXPECT_EQ(dynamic_cast<IFC::IfcUnit*>(entity), static_cast<IFC::IfcUnit*>(unit));
    EXPECT_EQ(dynamic_cast<IFC::IfcProjectVirtual*>(entity), nullptr);
    entity->id = 7;
    EXPECT_EQ(static_cast<IFC::IfcUnit*>(unit)->id, 7);
    delete entity;  // through the root, as the parser deletes every instance
}

TEST(Entity, AnEmptyReferencedBySetCostsOnePointer) {
    // An empty referenced-by set takes a single pointer, which keeps IfcEntity within three
    // pointers.
    EXPECT_EQ(sizeof(IFC::ReferencedBy), sizeof(void*));
    // the vtable pointer, id, three small marks and the set
    EXPECT_LE(sizeof(IFC::IfcEntity), 3 * sizeof(void*));
}

TEST(Entity, ReferencedByHoldsEachReferencerOnceInOrder) {
    Measure target, a, b;
    // One referencer's entries all come before the next referencer's, as the inverse references are built.
    for (IFC::IfcEntity* referencer : {&a, &a, &b, &b, &b}) target.referencedBy.insert(referencer);
    ASSERT_EQ(target.referencedBy.size(), 2u);
    EXPECT_EQ(*target.referencedBy.begin(), &a);
    EXPECT_EQ(*(target.referencedBy.begin() + 1), &b);
    target.referencedBy.clear();
    EXPECT_TRUE(target.referencedBy.empty());
    EXPECT_EQ(target.referencedBy.begin(), target.referencedBy.end());
}

TEST(Entity, AReferencedBySetEmptiedForReuseFillsAsANewOne) {
    Measure shared, single, a, b;
    for (IFC::IfcEntity* referencer : {&a, &b}) shared.referencedBy.insert(referencer);
    single.referencedBy.insert(&a);
    for (Measure* target : {&shared, &single}) {
        // reset empties a set of two and a set of one alike. Refilling with b, b, a keeps b before
        // a, and a copy of the refilled set has both.
        target->referencedBy.reset();
        EXPECT_TRUE(target->referencedBy.empty());
        EXPECT_EQ(target->referencedBy.size(), 0u);
        EXPECT_EQ(target->referencedBy.begin(), target->referencedBy.end());
        for (IFC::IfcEntity* referencer : {&b, &b, &a}) target->referencedBy.insert(referencer);
        ASSERT_EQ(target->referencedBy.size(), 2u);
        EXPECT_EQ(*target->referencedBy.begin(), &b);
        EXPECT_EQ(*(target->referencedBy.begin() + 1), &a);
        const Measure copy(*target);
        EXPECT_EQ(copy.referencedBy.size(), 2u);
    }
    Measure emptied;
    emptied.referencedBy = shared.referencedBy;
    // A set copied by assignment and then reset is copied on as empty.
    emptied.referencedBy.reset();
    const Measure copyOfEmpty(emptied);
    EXPECT_TRUE(copyOfEmpty.referencedBy.empty());
}

// The referencers of a set, in order.
std::vector<IFC::IfcEntity*> listed(const IFC::ReferencedBy& set) { return {set.begin(), set.end()}; }

TEST(Entity, ReferencedBySetsFilledFromAPoolAreRebuiltInItsRoom) {
    // The marking's way: every set reset, the pool rewound, the sets filled again; a copy taken between two builds
    // keeps its referencers, and a set added to without the pool moves to a block of its own.
    IFC::ReferencerPool pool(256);
    std::vector<Measure> referencers(100);
    std::vector<IFC::IfcEntity*> all;
    for (Measure& referencer : referencers) all.push_back(&referencer);
    Measure many, few, single;
    for (int build = 0; build < 2; ++build) {
        for (Measure* target : {&many, &few, &single}) target->referencedBy.reset();
        pool.rewind();
        for (IFC::IfcEntity* referencer : all) {
            // Each referencer goes in twice in a row and is listed once.
            many.referencedBy.insert(referencer, &pool);
            many.referencedBy.insert(referencer, &pool);
        }
        for (int i = 0; i < 3; ++i) few.referencedBy.insert(all[i], &pool);
        single.referencedBy.insert(all[7], &pool);
        EXPECT_EQ(listed(many.referencedBy), all);
        EXPECT_EQ(listed(few.referencedBy), std::vector<IFC::IfcEntity*>(all.begin(), all.begin() + 3));
        EXPECT_EQ(listed(single.referencedBy), std::vector<IFC::IfcEntity*>{all[7]});
    }
    // The copy is taken after the second build. Refilling many after the next rewind reuses the
    // pool's room, and the copy's three referencers survive it.
    const Measure copy(few);
    few.referencedBy.insert(all[50]);
    EXPECT_EQ(few.referencedBy.size(), 4u);
    for (Measure* target : {&many, &few, &single}) target->referencedBy.reset();
    pool.rewind();
    for (IFC::IfcEntity* referencer : all) many.referencedBy.insert(referencer, &pool);
    EXPECT_EQ(listed(copy.referencedBy), std::vector<IFC::IfcEntity*>(all.begin(), all.begin() + 3));
    // few was reset, so its fourth entry, added without the pool, is gone too; its new entries
    // keep insertion order.
    EXPECT_TRUE(few.referencedBy.empty());
    few.referencedBy.insert(all[9], &pool);
    few.referencedBy.insert(all[8], &pool);
    EXPECT_EQ(listed(few.referencedBy), (std::vector<IFC::IfcEntity*>{all[9], all[8]}));
}

// Each block is pointer-aligned and fully writable, even the 1000 bytes, which is more than the 64
// given to the pool. After a rewind, the same sizes asked for in the same order get the same
// addresses.
TEST(Entity, APoolHandsOutAlignedRoomAndReusesItsPagesAfterARewind) {
    IFC::ReferencerPool pool(64);
    std::vector<void*> first;
    for (const std::size_t bytes : {12, 40, 1000, 24, 8}) {
        void* block = pool.allocate(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(void*), 0u);
        std::memset(block, 0xAB, bytes);
        first.push_back(block);
    }
    pool.rewind();
    EXPECT_EQ(pool.allocate(12), first[0]);
    EXPECT_EQ(pool.allocate(40), first[1]);
}

// A copy takes the id, every mark, the value and a set of its own. Clearing the original's set
// leaves the copy's one entry, and assignment copies the same way.
TEST(Entity, CopyingAValueCopiesItsMarksAndItsOwnSet) {
    Measure original, referencer;
    original.id = 4;
    original.isInline = true;
    original.visited = true;
    original.keepState = 2;
    original.referencedBy.insert(&referencer);
    original.value = 2.5;

    Measure copy(original);
    EXPECT_EQ(copy.id, 4);
    EXPECT_TRUE(copy.isInline);
    EXPECT_TRUE(copy.visited);
    EXPECT_EQ(copy.keepState, 2);
    EXPECT_EQ(copy.value, 2.5);
    ASSERT_EQ(copy.referencedBy.size(), 1u);
    original.referencedBy.clear();
    EXPECT_EQ(copy.referencedBy.size(), 1u);

    Measure assigned;
    assigned = copy;
    EXPECT_EQ(assigned.id, 4);
    EXPECT_EQ(assigned.referencedBy.size(), 1u);
}

TEST(Entity, CopyFromItselfKeepsTheSet) {
    Measure measure, referencer;
    measure.referencedBy.insert(&referencer);
    IFC::IfcEntity& part = measure;
    // copyFrom with itself as the source must leave the one referencer in place.
    part.copyFrom(part);
    ASSERT_EQ(measure.referencedBy.size(), 1u);
    EXPECT_EQ(*measure.referencedBy.begin(), &referencer);
}

// An unset Optional holds a default value or a null pointer, and a new List has no items, with
// both bounds at -1.
TEST(Entity, Holders) {
    IFC::Optional<Measure> absentValue;
    EXPECT_FALSE(absentValue.isSet);
    EXPECT_EQ(absentValue.value.value, 0.0);
    IFC::Optional<Unit*> absentReference;
    EXPECT_FALSE(absentReference.isSet);
    EXPECT_EQ(absentReference.value, nullptr);
    IFC::List<IFC::List<int>> lists;
    EXPECT_TRUE(lists.items.empty());
    EXPECT_EQ(lists.lowerBound, -1);
    EXPECT_EQ(lists.upperBound, -1);
}

}  // namespace

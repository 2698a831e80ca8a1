#pragma once
// The root of every IFC object: the fields the parser, the marking and the writer keep on each instance, and the
// seven operations through which the core handles instances without knowing their schema classes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ifc/core/EntityReference.h"

class IfcParser;
class IfcWriter;

namespace IFC {

class ReferencerPool;

// The instances that reference one instance, each once, in the order they were added. Most instances have a single
// referencer, which is held in place; only a second one makes a list: a block of its size, its capacity and the
// referencers, whose address is kept with the lowest bit set (no instance's address has it), so that the set stays
// one pointer. The marking cuts the blocks from a pool that it rewinds before each build, which spares building the
// inverse references of millions of instances an allocation per shared instance. A set filled without a pool, or
// copied, owns its block (second-lowest bit set) and gives it back itself.
class ReferencedBy {
public:
    ReferencedBy() = default;
    // Values are copied by the million while a file is read, nearly always with empty sets: that case stays inline.
    ReferencedBy(const ReferencedBy& other) {
        if (other.first) insertAll(other);
    }
    ReferencedBy& operator=(const ReferencedBy& other) {
        if (this != &other && (first || other.first)) {
            clear();
            insertAll(other);
        }
        return *this;
    }
    ReferencedBy(ReferencedBy&& other) noexcept : first(other.first) { other.first = nullptr; }
    ReferencedBy& operator=(ReferencedBy&& other) noexcept {
        if (this != &other) {
            clear();
            first = other.first;
            other.first = nullptr;
        }
        return *this;
    }
    ~ReferencedBy() { clear(); }

    // Adds a referencer, taking room for a list from the pool when one is given. A referencer that was added last is
    // not added again: the inverse references are built one referencer at a time (all entries of one instance before
    // the next instance), so that test keeps the set free of duplicates at constant cost, even for an instance that
    // a million others reference. The first referencer, and a repeat of it, are handled inline.
    void insert(IfcEntity* referencer, ReferencerPool* pool = nullptr) {
        if (!first)
            first = referencer;
        else if (first != referencer)
            insertMore(referencer, pool);
    }
    // Empties the set and gives an owned block back.
    void clear() {
        if (bits() & kOwned) release();
        first = nullptr;
    }
    // Empties the set but keeps an owned block for the referencers to come; a block of the pool is left to the
    // pool's rewind.
    void reset() {
        if (bits() & kOwned)
            list()->size = 0;
        else
            first = nullptr;
    }

    bool empty() const { return size() == 0; }
    std::size_t size() const {
        const Block* block = list();
        return block ? block->size : (first ? 1 : 0);
    }
    IfcEntity* const* begin() const {
        const Block* block = list();
        return block ? block->items() : &first;
    }
    IfcEntity* const* end() const {
        const Block* block = list();
        return block ? block->items() + block->size : &first + (first ? 1 : 0);
    }

private:
    // The header of a list; the referencers follow it.
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
        IfcEntity** items() const { return reinterpret_cast<IfcEntity**>(const_cast<Block*>(this + 1)); }
    };
    static constexpr std::uintptr_t kList = 1;
    static constexpr std::uintptr_t kOwned = 2;

    std::uintptr_t bits() const { return reinterpret_cast<std::uintptr_t>(first); }
    Block* list() const { return bits() & kList ? reinterpret_cast<Block*>(bits() & ~(kList | kOwned)) : nullptr; }
    // Moves the referencers into a block of twice the room, from the pool when given, else owned.
    Block* grow(ReferencerPool* pool);
    void insertMore(IfcEntity* referencer, ReferencerPool* pool);
    void insertAll(const ReferencedBy& other);
    void release();

    // The only referencer, or the tagged address of the list of them.
    IfcEntity* first = nullptr;
};

class IfcEntity {
public:
    IfcEntity() = default;
    IfcEntity(const IfcEntity& other) = default;
    // Assigning defined-type values assigns their IfcEntity part this way.
    IfcEntity& operator=(const IfcEntity& other) { return copyFrom(other); }
    IfcEntity& copyFrom(const IfcEntity& other);
    virtual ~IfcEntity();

    // The class's name in its schema, as a static text: u"IfcWall", u"IfcLabel".
    virtual const char16_t* getTypeName() const = 0;
    // True for entity instances, false for defined-type values.
    virtual bool isEntity() const = 0;
    // Appends one entry per referenced instance: the supertype's entries first, then the class's own in schema order.
    virtual void collectReferences(ReferenceList& references) const = 0;
    // Reads the attribute values; the parser stands just after the opening bracket of the parameter list. A second
    // call on the same object replaces what the first one read.
    virtual void readAttributes(IfcParser& parser) = 0;
    // Writes the attribute values, each followed by ",".
    virtual void writeAttributes(IfcWriter& writer) const = 0;
    // True when an aggregate of references that the instance depends on has fewer live members than its lower bound.
    virtual bool isOrphaned() const = 0;

    // The STEP instance number as read; during a split the mark (1 kept, -9 removed, 0 undecided, -6 made by the
    // program); while the writer runs, the output number.
    std::int32_t id = 0;
    // Set on instances written in place inside a parameter list; they never enter the entity map.
    bool isInline = false;
    // Mark of the marking's walks that must pass an instance once; false again when the walk's pass returns.
    bool visited = false;
    // Memo of the connection search: 0 not known yet, 1 connected to a kept instance, 2 not connected; also the
    // marks the marking's walks leave within one run (see EntityMarking).
    std::int8_t keepState = 0;
    // The instances of the entity map whose references include this one.
    ReferencedBy referencedBy;
};

}  // namespace IFC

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

// The instances that reference one instance, each once, in the order they were added. Most instances have a single
// referencer, which is held in place; only a second one makes storage of its own (its address kept with the lowest
// bit set, which no instance's address has), so that building the inverse references of millions of instances
// allocates for the few shared ones only, and the set stays one pointer.
class ReferencedBy {
public:
    ReferencedBy() = default;
    ReferencedBy(const ReferencedBy& other);
    ReferencedBy& operator=(const ReferencedBy& other);
    ReferencedBy(ReferencedBy&& other) noexcept : first(other.first) { other.first = nullptr; }
    ReferencedBy& operator=(ReferencedBy&& other) noexcept;
    ~ReferencedBy() { clear(); }

    // Adds a referencer. A referencer that was added last is not added again: the inverse references are built
    // one referencer at a time (all entries of one instance before the next instance), so that test keeps the
    // set free of duplicates at constant cost, even for an instance that a million others reference.
    void insert(IfcEntity* referencer);
    // Empties the set and gives its storage back.
    void clear();
    // Empties the set but keeps its storage: the inverse references are built again for every output, mostly with
    // the same referencers, and then allocate nothing.
    void reset();

    bool empty() const { return size() == 0; }
    std::size_t size() const {
        const std::vector<IfcEntity*>* list = many();
        return list ? list->size() : (first ? 1 : 0);
    }
    IfcEntity* const* begin() const {
        const std::vector<IfcEntity*>* list = many();
        return list ? list->data() : &first;
    }
    IfcEntity* const* end() const {
        const std::vector<IfcEntity*>* list = many();
        return list ? list->data() + list->size() : &first + (first ? 1 : 0);
    }

private:
    std::vector<IfcEntity*>* many() const {
        const auto bits = reinterpret_cast<std::uintptr_t>(first);
        return bits & 1 ? reinterpret_cast<std::vector<IfcEntity*>*>(bits & ~std::uintptr_t{1}) : nullptr;
    }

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
    // Mark of the connection search of the marking.
    bool visited = false;
    // Memo of the connection search: 0 not known yet, 1 connected to a kept instance, 2 not connected.
    std::int8_t keepState = 0;
    // The instances of the entity map whose references include this one.
    ReferencedBy referencedBy;
};

}  // namespace IFC

/*
 * Turns an instance's referencer set from one inline referencer into a tagged block, taken from
 * the pool or the heap and doubled as it fills, and copies an instance's core fields onto another.
 */
#include "ifc/core/IfcEntity.h"

#include <algorithm>
#include <new>

#include "ifc/core/ReferencerPool.h"

namespace IFC {

void ReferencedBy::insertAll(const ReferencedBy& other) {
    for (IfcEntity* referencer : other) insert(referencer);
}

void ReferencedBy::release() { ::operator delete(list()); }

ReferencedBy::Block* ReferencedBy::grow(ReferencerPool* pool) {
    Block* old = list();
    // With no block yet, the one inline referencer (if any) becomes the first item; capacity
    // starts at 4, then 8, 16.
    const std::uint32_t size = old ? old->size : (first ? 1 : 0);
    const std::uint32_t capacity = old ? 2 * old->capacity : 4;
    const std::size_t bytes = sizeof(Block) + capacity * sizeof(IfcEntity*);
    auto* block = static_cast<Block*>(pool ? pool->allocate(bytes) : ::operator new(bytes));
    block->size = size;
    block->capacity = capacity;
    if (old)
        std::copy(old->items(), old->items() + size, block->items());
    else if (first)
        block->items()[0] = first;
    // Runs only after the copy: it gives back an old owned block, while a pool block is left to
    // the pool's rewind.
    clear();
    first = reinterpret_cast<IfcEntity*>(reinterpret_cast<std::uintptr_t>(block) | kList | (pool ? 0 : kOwned));
    return block;
}

void ReferencedBy::insertMore(IfcEntity* referencer, ReferencerPool* pool) {
    Block* block = list();
    if (!block) {
        block = grow(pool);
    } else {
        // Only the last referencer is compared, which relies on each instance's entries being
        // inserted together.
        if (block->size && block->items()[block->size - 1] == referencer) return;
        const bool owned = bits() & kOwned;
        // An owned block stays owned; a block of a pool becomes one of the set's own when added to without the pool.
        if (block->size == block->capacity || (!owned && !pool)) block = grow(owned ? nullptr : pool);
    }
    block->items()[block->size++] = referencer;
}

IfcEntity& IfcEntity::copyFrom(const IfcEntity& other) {
    id = other.id;
    isInline = other.isInline;
    // A non-empty set is copied into a block of this instance's own.
    referencedBy = other.referencedBy;
    visited = other.visited;
    keepState = other.keepState;
    return *this;
}

IfcEntity::~IfcEntity() = default;

}  // namespace IFC

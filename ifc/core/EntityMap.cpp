#include "ifc/core/EntityMap.h"

#include <algorithm>

#include "platform/Memory.h"

namespace {
// Numbers below this always go to the vector; above it the vector grows only while at least a quarter of it is used.
constexpr std::size_t kAlwaysDense = 1 << 16;
}  // namespace

EntityMap::const_iterator::const_iterator(const EntityMap* map, std::size_t denseIndex,
                                          std::map<std::int32_t, IFC::IfcEntity*>::const_iterator sparse)
    : map(map), denseIndex(denseIndex), sparse(sparse) {
    skipEmpty();
}

EntityMap::const_iterator EntityMap::begin() const { return const_iterator(this, 0, sparse.begin()); }
EntityMap::const_iterator EntityMap::end() const { return const_iterator(this, dense.size(), sparse.end()); }

IFC::IfcEntity* EntityMap::find(std::int32_t number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < dense.size()) return dense[number];
    auto found = sparse.find(number);
    return found == sparse.end() ? nullptr : found->second;
}

void EntityMap::growDense(std::int32_t number) {
    if (number < 0 || static_cast<std::size_t>(number) < dense.size()) return;
    const std::size_t limit = std::max(kAlwaysDense, 4 * (count + 1));
    if (static_cast<std::size_t>(number) >= limit) return;
    // The vector's room doubles, but its size grows by an eighth: the entries are written (and so made resident)
    // only as far as the numbers go, not to twice the last size.
    const std::size_t size = std::min(limit, std::max<std::size_t>(number + 1, dense.size() + dense.size() / 8));
    if (size > dense.capacity()) {
        // The vector of a large model takes tens of megabytes, moved at every doubling: its new room is given large
        // pages before anything touches it, which spares a page fault per 4 KiB.
        std::vector<IFC::IfcEntity*> larger;
        larger.reserve(std::max(size, 2 * dense.capacity()));
        platform::adviseLargePages(larger.data(), larger.capacity() * sizeof(IFC::IfcEntity*));
        larger.assign(dense.begin(), dense.end());
        dense.swap(larger);
    }
    dense.resize(size, nullptr);
    // Entries that had to wait in the map because the vector was too sparse for them move over.
    auto moving = sparse.lower_bound(0);
    while (moving != sparse.end() && static_cast<std::size_t>(moving->first) < dense.size()) {
        dense[moving->first] = moving->second;
        moving = sparse.erase(moving);
    }
}

IFC::IfcEntity** EntityMap::slot(std::int32_t number) {
    growDense(number);
    if (number >= 0 && static_cast<std::size_t>(number) < dense.size()) return &dense[number];
    return &sparse[number];
}

bool EntityMap::insert(std::int32_t number, IFC::IfcEntity* entity) {
    if (!entity || contains(number)) return false;
    *slot(number) = entity;
    ++count;
    return true;
}

void EntityMap::assign(std::int32_t number, IFC::IfcEntity* entity) {
    if (!entity) {
        erase(number);
        return;
    }
    IFC::IfcEntity** place = slot(number);
    if (!*place) ++count;
    *place = entity;
}

void EntityMap::erase(std::int32_t number) {
    if (number >= 0 && static_cast<std::size_t>(number) < dense.size()) {
        if (dense[number]) --count;
        dense[number] = nullptr;
    } else if (sparse.erase(number) > 0) {
        --count;
    }
}

void EntityMap::clear() {
    dense.clear();
    dense.shrink_to_fit();
    sparse.clear();
    count = 0;
}

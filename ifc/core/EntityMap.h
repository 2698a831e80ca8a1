#pragma once
// STEP instance number -> instance. Files number their instances densely from 1, so the numbers index a flat
// vector; numbers far beyond what the instances read so far justify go to an ordered map instead, and move into the
// vector once enough instances make it dense. Iteration is in ascending number order within each part: first the
// vector, then the map. The map does not own the instances; the parser does.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/Memory.h"

namespace IFC {
class IfcEntity;
}

class EntityMap {
public:
    using value_type = std::pair<std::int32_t, IFC::IfcEntity*>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EntityMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = value_type;

        // Inline: every marking pass and the writer step through millions of instances.
        value_type operator*() const {
            if (denseIndex < map->dense.size()) return {static_cast<std::int32_t>(denseIndex), map->dense[denseIndex]};
            return *sparse;
        }
        const_iterator& operator++() {
            if (denseIndex < map->dense.size()) {
                ++denseIndex;
                // Every pass over the map reads each instance it meets: the instance a little further on is asked
                // for now, so that its cache miss overlaps the work on this one.
                if (denseIndex + kLookAhead < map->dense.size())
                    platform::prefetch(map->dense[denseIndex + kLookAhead]);
                skipEmpty();
            } else {
                ++sparse;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return denseIndex == other.denseIndex && sparse == other.sparse;
        }

    private:
        friend class EntityMap;
        const_iterator(const EntityMap* map, std::size_t denseIndex,
                       std::map<std::int32_t, IFC::IfcEntity*>::const_iterator sparse);
        static constexpr std::size_t kLookAhead = 32;
        void skipEmpty() {
            while (denseIndex < map->dense.size() && !map->dense[denseIndex]) ++denseIndex;
        }

        const EntityMap* map;
        std::size_t denseIndex;
        std::map<std::int32_t, IFC::IfcEntity*>::const_iterator sparse;
    };

    // The instance with that number, or null.
    IFC::IfcEntity* find(std::int32_t number) const;
    bool contains(std::int32_t number) const { return find(number) != nullptr; }
    // Enters the instance unless the number is taken; true when it was entered.
    bool insert(std::int32_t number, IFC::IfcEntity* entity);
    // Enters the instance under the number, replacing what is there.
    void assign(std::int32_t number, IFC::IfcEntity* entity);
    void erase(std::int32_t number);
    void clear();

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const_iterator begin() const;
    const_iterator end() const;

private:
    IFC::IfcEntity** slot(std::int32_t number);
    void growDense(std::int32_t number);

    std::vector<IFC::IfcEntity*> dense;
    std::map<std::int32_t, IFC::IfcEntity*> sparse;
    std::size_t count = 0;
};

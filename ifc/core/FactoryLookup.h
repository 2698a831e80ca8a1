#pragma once
// The factory of an entity name, found through a small memo in front of a release's factory map. A file names a few
// dozen classes millions of times: hashing each name in full and searching the map's bucket took a twentieth of a
// read, where the memo looks at the name's length and two words of it and compares it once.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "ifc/core/SchemaRegistry.h"

class FactoryLookup {
public:
    // The factory `factories` holds under the name, or null. The map must be the one of the last calls, unchanged
    // since, or forget() must have been called.
    EntityFactory find(const FactoryMap& factories, std::string_view name);
    // Forgets every name: for a map that changed or another map.
    void forget();

private:
    struct Slot {
        std::string name;
        EntityFactory factory = nullptr;
    };
    static constexpr int kSlotBits = 9;
    std::unique_ptr<Slot[]> slots = std::make_unique<Slot[]>(std::size_t{1} << kSlotBits);
};

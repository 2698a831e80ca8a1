#include "ifc/core/FactoryLookup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Up to eight bytes of the name from `at`, as one number.
std::uint64_t wordAt(std::string_view name, std::size_t at) {
    std::uint64_t word = 0;
    if (at < name.size()) std::memcpy(&word, name.data() + at, std::min<std::size_t>(8, name.size() - at));
    return word;
}

}  // namespace

EntityFactory FactoryLookup::find(const FactoryMap& factories, std::string_view name) {
    // Names share their "IFC": the word after it and the last word (they overlap on short names) set most names apart;
    // two that meet in one slot only cost the map's search again.
    const std::size_t lastWord = name.size() > 8 ? name.size() - 8 : 0;
    std::uint64_t mixed = (wordAt(name, 3) * 0x9E3779B97F4A7C15u) ^ (wordAt(name, lastWord) * 0xC2B2AE3D27D4EB4Fu) ^
                          (name.size() * 0x165667B19E3779F9u);
    mixed ^= mixed >> 29;
    Slot& slot = slots[(mixed * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)];
    if (slot.factory && slot.name == name) return slot.factory;
    const auto found = factories.find(std::string(name));
    if (found == factories.end()) return nullptr;
    slot.name.assign(name);
    slot.factory = found->second;
    return slot.factory;
}

void FactoryLookup::forget() {
    for (std::size_t i = 0; i < (std::size_t{1} << kSlotBits); ++i) slots[i] = Slot();
}

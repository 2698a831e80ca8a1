#pragma once
#include <cstdint>

// Which objects a saving button keeps.
enum class SavingMode : std::int32_t {
    Active = 0,    // the active objects
    Visible = 1,   // the visible active objects
    Selected = 2,  // the selected objects
};

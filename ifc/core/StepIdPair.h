#pragma once
#include <cstdint>
#include <vector>

// An object to keep or drop, by STEP instance number, with the STEP instance number of the object the viewer names
// as related to it (0 when there is none).
struct StepIdPair {
    std::int32_t id = 0;
    std::int32_t relatedId = 0;
};

using StepIdList = std::vector<StepIdPair>;

#pragma once
// The whole marking of one output, on a model that may come from a damaged file: its first instance kept and its last
// dropped, so that every pass has something to do. The hostile-file test and the round-trip fuzzer put their files
// through it before writing them.
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/StepIdPair.h"

namespace hostile {

inline void markKeepingFirstDroppingLast(IfcModel& model) {
    StepIdList keep, drop;
    for (const auto& [number, entity] : model.getEntityMap()) {
        if (keep.empty())
            keep.push_back({number, 0});
        else
            drop.assign(1, {number, 0});
    }
    model.markOutput(keep, drop);
}

}  // namespace hostile

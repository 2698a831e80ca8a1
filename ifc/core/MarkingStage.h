#pragma once
// The stages of the marking chain that decides what one output keeps, in the order they run, and the callback that
// follows them (the plugin's progress bar, the benchmark's clock).
#include <cstddef>
#include <cstdint>
#include <functional>

enum class MarkingStage : std::uint8_t {
    ResetMarks,
    BuildInverseReferences,
    DropEntities,
    KeepEntities,
    PropagateDrops,
    DropOrphanPropertySets,
    DropDisconnected,
    Done,  // after the last pass
};

// The pass's name ("resetMarks", ...), or "done".
inline const char* markingStageName(MarkingStage stage) {
    static constexpr const char* kNames[] = {
        "resetMarks",     "buildInverseReferences", "dropEntities",     "keepEntities",
        "propagateDrops", "dropOrphanPropertySets", "dropDisconnected", "done"};
    return kNames[static_cast<std::size_t>(stage)];
}

// Told each stage as it starts, and Done once the last pass has ended; answering false stops the chain there.
using MarkingStageCallback = std::function<bool(MarkingStage)>;

#pragma once
// The literal list of one enumeration codec: what its reader matches, in ordinal order, and what its writer writes.
#include <cstdint>

struct EnumerationLiterals {
    // The enumeration's schema name, as reading problems name it ("IfcWallTypeEnum", "LogicalDataType").
    const char16_t* name;
    std::int32_t count;
    // The literals without dots, ordinal 0 first; the last one is what a failed read gives.
    const char16_t* const* literals;
    // The same as written: ".MOVABLE.,".
    const char* const* written;
};

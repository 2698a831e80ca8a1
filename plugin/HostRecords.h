#pragma once
// The records the host and the plugin exchange, laid out byte for byte as the host reads and writes them.
#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 8, "the host is a 64-bit program");

// The host's handle, passed first to every host function.
using HostHandle = std::uint64_t;
// Ids of objects, models, storeys and the all-objects node.
using HostId = std::uint64_t;
// The host's main window.
using WindowHandle = void*;

// What get_plugin_info fills: six zero-terminated texts that the plugin owns.
struct PluginInfo {
    const char16_t* name;
    const char16_t* producer;
    const char16_t* webAddress;
    const char16_t* email;
    const char16_t* name2;
    const char16_t* dataFolder;
};
static_assert(sizeof(PluginInfo) == 48);

struct ObjectState {
    std::int32_t visible;   // 0 hidden, 1 visible
    std::uint8_t active;    // non-zero when active
    std::uint8_t selected;  // non-zero when selected
    std::uint8_t unused[2];
};
static_assert(sizeof(ObjectState) == 8);
static_assert(offsetof(ObjectState, visible) == 0 && offsetof(ObjectState, active) == 4 &&
              offsetof(ObjectState, selected) == 5);

struct ObjectInfo {
    std::uint64_t unused0;
    const char16_t* name;  // owned by the host; may be null
    std::uint64_t unused16;
    const char* className;  // IFC class name, owned by the host; may be null
    std::int32_t stepId;    // STEP instance number in the source file; 0 when none
    std::int32_t unused36;
    HostId relatedId;  // the object this one hangs from
};
static_assert(sizeof(ObjectInfo) == 48);
static_assert(offsetof(ObjectInfo, name) == 8 && offsetof(ObjectInfo, className) == 24 &&
              offsetof(ObjectInfo, stepId) == 32 && offsetof(ObjectInfo, relatedId) == 40);

struct ObjectInfo2 {
    HostId modelId;
    HostId buildingId;  // the all-objects node when the object has no building
    HostId storeyId;    // the all-objects node when the object has no storey
    std::uint64_t unused[3];
};
static_assert(sizeof(ObjectInfo2) == 48);
static_assert(offsetof(ObjectInfo2, modelId) == 0 && offsetof(ObjectInfo2, buildingId) == 8 &&
              offsetof(ObjectInfo2, storeyId) == 16);

struct CameraRecord {
    double point[3];
    double direction[3];
    double up[3];
    double factor;
    std::int32_t mode;
};
static_assert(offsetof(CameraRecord, point) == 0 && offsetof(CameraRecord, direction) == 24 &&
              offsetof(CameraRecord, up) == 48 && offsetof(CameraRecord, factor) == 72 &&
              offsetof(CameraRecord, mode) == 80);

// One object's bounds in the current view; an object counts as seen when values[2] is greater than 0.
struct Bounds2D {
    double values[6];
};
static_assert(sizeof(Bounds2D) == 48);

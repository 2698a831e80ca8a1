#pragma once
// The plugin's exported entry points as the host calls them, found by these names.
#include <cstdint>

#include "plugin/HostRecords.h"

namespace EntryPoints {
// Writes the plugin interface version, 5 and 38, into the two integers.
using get_api_verion = void (*)(void* first, std::int32_t* versions);
using get_plugin_info = void (*)(PluginInfo* info);
using on_plugin_load = void (*)(HostHandle handle, std::uint8_t flag, WindowHandle mainWindow);
using on_plugin_unload = void (*)(std::uint64_t first, std::uint64_t second);
using on_gui_colors_change = void (*)(std::uint64_t first, std::uint64_t second);
// on_drag_enter, on_drag_over and on_drop.
using on_drag = std::int32_t (*)(std::uint64_t first, std::uint64_t second);
}  // namespace EntryPoints

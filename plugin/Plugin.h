#pragma once
// The Cleavix plugin: the one object that every export and host event reaches.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "plugin/PluginBase.h"

class Plugin : public PluginBase {
public:
    using PluginBase::PluginBase;

    void get_plugin_info(PluginInfo* info) override;
    void on_plugin_load(HostHandle handle, std::uint8_t flag, WindowHandle window) override;

    // Host ids of the ribbon's controls; 0 until the ribbon is built.
    std::int32_t exportButton = 0;
    std::int32_t saveActiveButton = 0;
    std::int32_t saveVisibleButton = 0;
    std::int32_t exportSelectedButton = 0;
    std::int32_t separateStoreysButton = 0;
    std::int32_t updateProjectNameCheckbox = 0;
    // Whether the output's IfcProject is named after the output file.
    bool updateProjectName = false;
    std::int32_t toolsButton = 0;
    std::int32_t showFacadesButton = 0;
    // Source path of every model the host has loaded, by host model id.
    std::unordered_map<HostId, std::u16string> modelPaths;

    static inline std::int32_t openLastButton = -1;
};

// The one plugin object, from the library's attach to its detach.
extern Plugin* pluginInstance;
// The host handle for the services that have no plugin object at hand (progress bar, error reports).
extern HostHandle currentHostHandle;

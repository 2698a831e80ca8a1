// The library's entry points: what the host finds by name, and the start-up and shut-down of the plugin object.
#include <type_traits>

#include "platform/LibraryEntry.h"
#include "plugin/EntryPoints.h"
#include "plugin/Events.h"
#include "plugin/Guard.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"

namespace {

// Resolves the host functions before constructing the plugin object. If either step throws, the
// exception is reported and the assignment never happens, and the exports below, which all test
// pluginInstance, then skip the plugin.
void attachLibrary(platform::ModuleHandle module) {
    guarded([&] {
        resolveHostApi();
        pluginInstance = new Plugin(module, u"Cleavix plugin");
    });
}

// Deleting null does nothing, so this also runs after a failed attach; resetting the pointer keeps
// any later export call from reaching the deleted object.
void detachLibrary() {
    guarded([] {
        delete pluginInstance;
        pluginInstance = nullptr;
    });
}

}  // namespace

CLEAVIX_LIBRARY_ENTRY(attachLibrary, detachLibrary)

CLEAVIX_EXPORT void get_api_verion(void* first, std::int32_t* versions) {
    guarded([&] {
        if (versions) {
            // The version is written even when attach failed and no plugin object exists.
            versions[0] = 5;
            versions[1] = 38;
        }
        if (pluginInstance) pluginInstance->on_api_version(first);
    });
}

CLEAVIX_EXPORT void get_plugin_info(PluginInfo* info) {
    guarded([&] {
        if (info && pluginInstance) pluginInstance->get_plugin_info(info);
    });
}

CLEAVIX_EXPORT void on_plugin_load(HostHandle handle, std::uint8_t flag, WindowHandle window) {
    guarded([&] {
        if (!pluginInstance) return;
        // The click callback is in place before the plugin's own start runs.
        pluginInstance->clickCallback = &forwardButtonClick;
        registerEventForwarders(handle);
        // A failure inside the plugin's own start must not keep the host from delivering model loads.
        guarded([&] { pluginInstance->on_plugin_load(handle, flag, window); });
        // Registered after the plugin's start has run, even when that start threw, so model loads
        // and archive saves only arrive once the ribbon exists.
        registerModelForwarders(handle);
    });
}

CLEAVIX_EXPORT void on_plugin_unload(std::uint64_t first, std::uint64_t second) {
    guarded([&] {
        if (pluginInstance) pluginInstance->on_plugin_unload(first, second);
    });
}

CLEAVIX_EXPORT void on_gui_colors_change(std::uint64_t first, std::uint64_t second) {
    guarded([&] {
        if (pluginInstance) pluginInstance->on_gui_colors_change(first, second);
    });
}

// The plugin takes no drops; the host gets its answer without the plugin object being asked.
CLEAVIX_EXPORT std::int32_t on_drag_enter(std::uint64_t, std::uint64_t) { return 0; }
CLEAVIX_EXPORT std::int32_t on_drag_over(std::uint64_t, std::uint64_t) { return 0; }
CLEAVIX_EXPORT std::int32_t on_drop(std::uint64_t, std::uint64_t) { return 0; }

// Compile-time checks that each export has exactly the signature in the host's entry-point table,
// so a changed parameter or result fails the build.
static_assert(std::is_same_v<decltype(&get_api_verion), EntryPoints::get_api_verion>);
static_assert(std::is_same_v<decltype(&get_plugin_info), EntryPoints::get_plugin_info>);
static_assert(std::is_same_v<decltype(&on_plugin_load), EntryPoints::on_plugin_load>);
static_assert(std::is_same_v<decltype(&on_plugin_unload), EntryPoints::on_plugin_unload>);
static_assert(std::is_same_v<decltype(&on_gui_colors_change), EntryPoints::on_gui_colors_change>);
static_assert(std::is_same_v<decltype(&on_drag_enter), EntryPoints::on_drag>);
static_assert(std::is_same_v<decltype(&on_drag_over), EntryPoints::on_drag>);
static_assert(std::is_same_v<decltype(&on_drop), EntryPoints::on_drag>);

#include "plugin/Plugin.h"

Plugin* pluginInstance = nullptr;
HostHandle currentHostHandle = 0;

namespace {
constexpr const char16_t* kProductName = u"Cleavix";
}

void Plugin::get_plugin_info(PluginInfo* info) {
    PluginBase::get_plugin_info(info);
    info->name = kProductName;
    info->name2 = kProductName;
}

void Plugin::on_plugin_load(HostHandle handle, std::uint8_t, WindowHandle window) {
    hostHandle = handle;
    mainWindow = window;
    // Set before the texts are loaded, so that a failure to load them can already be reported to this host.
    currentHostHandle = handle;
    loadLanguageTexts();
}

/*
 * Holds the state a plugin shares with its host and gives each host callback a do-nothing default
 * that subclasses can override. The constructor works out the data, user and common folders once,
 * from the library's own path. on_plugin_load stores the host handle and the window before loading
 * the language texts, so host calls that use hostHandle depend on it having run. on_model_load
 * caches the root and selected ids, and the drag callbacks answer 0.
 */
#include "plugin/PluginBase.h"

#include "platform/Folders.h"
#include "plugin/HostApi.h"
#include "plugin/PluginFolders.h"
#include "plugin/ReportError.h"

namespace {
constexpr const char16_t* kProducer = u"Korvane";
constexpr const char16_t* kWebAddress = u"https://www.korvane.com/tarvelo-plugins";
constexpr const char16_t* kEmail = u"plugins@korvane.com";
}  // namespace

// Goes through the full path, so a path whose last part is foo.dll gives foo.dll.
std::u16string getModuleName(platform::ModuleHandle module) { return moduleFileName(platform::modulePath(module)); }

PluginBase::PluginBase(platform::ModuleHandle module, std::u16string name)
    : moduleHandle(module), pluginName(std::move(name)) {
    // An unknown application-data folder leaves the matching member empty and does not fail
    // construction; loadLanguageTexts checks dataFolder for that.
    const PluginFolders folders = computePluginFolders(platform::modulePath(module), platform::localAppDataFolder(),
                                                       platform::commonAppDataFolder());
    dataFolder = folders.dataFolder;
    userFolder = folders.userFolder;
    commonFolder = folders.commonFolder;
}

void PluginBase::on_api_version(void*) {}

void PluginBase::get_plugin_info(PluginInfo* info) {
    // The host gets pointers into members, so they stay valid only while this object and these
    // strings are unchanged.
    info->name = pluginName.c_str();
    info->producer = kProducer;
    info->webAddress = kWebAddress;
    info->email = kEmail;
    info->name2 = nullptr;
    info->dataFolder = dataFolder.c_str();
}

std::int32_t PluginBase::on_drag_enter(std::uint64_t, std::uint64_t) { return 0; }
std::int32_t PluginBase::on_drag_over(std::uint64_t, std::uint64_t) { return 0; }
std::int32_t PluginBase::on_drop(std::uint64_t, std::uint64_t) { return 0; }

// The handle must be stored before loadLanguageTexts, which calls the host through it.
void PluginBase::on_plugin_load(HostHandle handle, std::uint8_t, WindowHandle window) {
    hostHandle = handle;
    mainWindow = window;
    loadLanguageTexts();
}

void PluginBase::on_plugin_unload(std::uint64_t, std::uint64_t) {}
void PluginBase::on_gui_colors_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_measure_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_model_clear(std::uint64_t, std::uint64_t) {}
void PluginBase::on_save_qzn(std::uint64_t, std::uint64_t) {}
void PluginBase::on_selection_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_hover(std::uint64_t, std::uint64_t) {}
void PluginBase::on_draw(std::uint64_t, std::uint64_t) {}
void PluginBase::on_draw_object_click(std::int32_t) {}
void PluginBase::on_context_menu(std::uint64_t, std::uint64_t) {}
void PluginBase::on_gallery_item_context_menu(std::int32_t) {}
void PluginBase::on_tab_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_property_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_object_list_changed(std::uint64_t, std::uint64_t) {}
void PluginBase::on_button_click(std::int32_t) {}
void PluginBase::on_tab_sheet_placement(std::uint64_t, std::uint64_t) {}
void PluginBase::on_tab_sheet_change(std::uint64_t, std::uint64_t) {}
void PluginBase::on_plugin_message(std::uint64_t, std::uint64_t) {}

void PluginBase::on_model_load(std::uint64_t, std::uint64_t) {
    // Both ids are refreshed on every model load, so they follow the host's state at that moment.
    rootId = callHost(HostApi::get_all_objects_id, hostHandle);
    selectedId = callHost(HostApi::get_selected_id, hostHandle);
}

// For example, foo.dll gives foo_data, the same folder that computePluginFolders places beside the
// library.
std::u16string PluginBase::get_data_folder_name() { return moduleBaseName(getModuleName(moduleHandle)) + u"_data"; }

void PluginBase::loadLanguageTexts() {
    if (dataFolder.empty()) {
        // Without a known data folder the file names would be taken relative to whatever the current folder is.
        reportError({}, u"The plugin's data folder is unknown: its language texts cannot be loaded.", 0);
        return;
    }
    // dataFolder already ends with the separator. A host language of de gives dataFolder followed
    // by lang.de.
    const std::u16string language = hostText(callHost(HostApi::get_language, hostHandle));
    const std::u16string file = dataFolder + u"lang." + language;
    // A false answer falls back to the English file.
    if (callHost(HostApi::load_texts, hostHandle, file.c_str())) return;
    const std::u16string fallback = dataFolder + u"lang.en";
    callHost(HostApi::load_texts, hostHandle, fallback.c_str());
}
